/*
 * Holds the level's state and moves between its places, which are labelled frames of one clip:
 * five scenes and their close-ups. A click on a scene's hit area finds its close-up in a target
 * table, while the back, previous and next buttons take labels off stacks. Starting the level
 * records the slots' home positions and wires the objects, which the inventory bar needs before it
 * can turn pages or select.
 */
#include "levels/level1/level.hpp"

#include "framework/names.hpp"
#include "framework/level_end.hpp"

namespace level1 {

// An absent id is published as an empty value, and writing anything but an integer clears the
// selection.
void Selection::describe(rt::MemberTable& m) {
  m.add(
      "id", [this] { return id ? rt::Value(static_cast<std::int64_t>(*id)) : rt::Value(); },
      [this](const rt::Value& v) {
        if (auto i = std::get_if<std::int64_t>(&v))
          id = static_cast<int>(*i);
        else
          id.reset();
      });
}

void Slot::describe(rt::MemberTable& m) {
  m.integer("free", free);
  m.integer("objId", objId);
}

void InvObject::describe(rt::MemberTable& m) {
  m.integer("id", id);
  m.integer("refId", refId);
}

// The owner is held weakly, so the result is null once the level is gone, and also when the owner
// is of another type. Callers have to test it.
std::shared_ptr<Level1> levelOf(const rt::Clip& c) {
  if (!c.owner()) return nullptr;
  return std::dynamic_pointer_cast<Level1>(c.owner()->object.lock());
}

void Level1::construct() {
  sceneFrames();
  closeUpFrames();
}

void Level1::describe(rt::MemberTable& m) {
  m.booleans("temp", temp);
  m.booleans("d", d);
  m.boolean("gameStart", gameStart);
  m.integer("scount1", scount1);
  m.integer("scount2", scount2);
  m.integer("scount3", scount3);
  m.add("dummy", [this] { return rt::Value(rt::ClipPtr(dummy())); });
  m.clip("dummyObjMc", dummyObjMc);
  m.add("inventoryIds", [this] { return rt::Value(inventoryIds()); });
  // Reads the live vector at each query. Labels run from the bottom of the stack to the top, so
  // the last one listed is the next to be taken.
  auto stack = [&m](const char* name, std::vector<std::string>& v) {
    m.add(name, [&v] {
      std::string out;
      for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
      return rt::Value(out);
    });
  };
  stack("backArray", backArray);
  stack("nextArray", nextArray);
  stack("prevArray", prevArray);
}

void Level1::interAd() const {
  if (auto* s = shell()) s->interAdFun();
}

void Level1::goLabel(const std::string& label) {
  gotoAndStop(label);
}

// For example, bg1 shows only next, bg3 shows previous and next, and zs19 shows only back.
void Level1::btnAppearanceFunc(const std::string& label) {
  bool bg1 = label == "bg1", bg5 = label == "bg5";
  bool scene = bg1 || bg5 || label == "bg2" || label == "bg3" || label == "bg4";
  child("bck_btn")->visible = !scene;
  child("prevBtn")->visible = scene && !bg1;
  child("nextBtn")->visible = scene && !bg5;
}

namespace {
// Takes the last target off a stack; an empty stack leads nowhere.
std::optional<std::string> popTarget(std::vector<std::string>& stack) {
  if (stack.empty()) return std::nullopt;
  std::string s = std::move(stack.back());
  stack.pop_back();
  return s;
}
}  // namespace

void Level1::backFunc() {
  if (auto l = popTarget(backArray)) goLabel(*l);
}

void Level1::prevFunc() {
  if (auto l = popTarget(prevArray)) goLabel(*l);
}

void Level1::nextFunc() {
  if (auto l = popTarget(nextArray)) goLabel(*l);
}

namespace {
// The close-up each hit area of a scene leads to, by scene and area number.
const std::vector<std::vector<const char*>> kHitTargets = {
    {},
    {"zs19", "zs20", "zs11", "zs12", "zs25"},
    {"zs1", "zs8", "zs17"},
    {"zs4", "zs7", "zs18", "zs23", "zs6", "zs24"},
    {"zs13"},
    {"zs2", "zs3", "zs26"},
};
}  // namespace

// Row 0 of the table is empty so that scene numbers 1 to 5 index it directly; at() throws for a
// number beyond it.
void Level1::sampleFunc(int scene) {
  const auto& targets = kHitTargets.at(static_cast<std::size_t>(scene));
  for (std::size_t n = 1; n <= targets.size(); ++n) {
    auto hit = child("bg" + std::to_string(scene) + "_hit" + std::to_string(n));
    hit->buttonMode = true;
    hit->on(rt::EventType::Click, key(this, "gotoZsFunc"),
            [this, scene](rt::Event& e) { gotoZsFunc(scene, e); });
  }
}

// Clicking "bg3_hit2" gives n = 2 and so the second entry of row 3, "zs7". A name that does not
// fit the scene's prefix and range does nothing.
void Level1::gotoZsFunc(int scene, rt::Event& e) {
  const auto& targets = kHitTargets.at(static_cast<std::size_t>(scene));
  std::string prefix = "bg" + std::to_string(scene) + "_hit";
  auto n =
      framework::numberAfter(e.currentTarget->name(), prefix, 1, static_cast<int>(targets.size()));
  if (!n) return;
  // Entering a close-up of bg1 to bg4 drops the Frankenstein choice and the selected id (the
  // glow stays); from bg5 both are kept, which the bride gate relies on.
  if (scene != 5) {
    d[36] = false;
    dummy()->id.reset();
  }
  // Comes after the reset above, so with d[19] set a click in scene 4 still drops the selection
  // although it leads nowhere.
  if (scene == 4 && d[19]) return;
  goLabel(targets[static_cast<std::size_t>(*n - 1)]);
}

void Level1::startFunc() {
  auto* sh = shell();
  if (sh)
    if (auto cover = sh->ophide()) cover->visible = false;
  // The cover is hidden on each call, but the rest runs once. A second run would empty the slots
  // and could record parked positions as home.
  if (gameStart) return;
  child("stopPanel")->visible = false;
  if (sh) sh->startPlayTimer(1);
  // Must run before any page is turned, because layoutPage moves the slots and relies on these
  // coordinates to bring them back.
  for (int k = 1; k <= kSlots; ++k) {
    auto s = slot(k);
    xpos[static_cast<std::size_t>(k)] = s->x;
    ypos[static_cast<std::size_t>(k)] = s->y;
    s->free = 0;
    s->objId = 0;
  }
  gameStart = true;
  for (int n = 1; n <= kItems; ++n) {
    auto o = object(n);
    o->on(rt::EventType::Click, key(this, "selectFunc"), [this](rt::Event& e) { selectFunc(e); });
  }
}

void Level1::tweeningFunc() {
  framework::tweeningFunc(*this, kEnd);
}

}  // namespace level1
