// The level object's members, scene entry, start operation and level end.
#include "framework/level_scene.hpp"

#include <algorithm>

#include "shell/face.hpp"

namespace framework {

// The flag families read the parameter cfg, which the last initialiser moves from. Members are
// initialised in the order the class declares them, so cfg_ has to stay declared after all of
// them.
LevelScene::LevelScene(LevelConfig cfg)
    : open(cfg.openFlags),
      th(cfg.thFlags),
      use(cfg.useFlags),
      fr(cfg.frFlags),
      cl(cfg.clFlags),
      pan(cfg.panFlags),
      fl(cfg.flFlags),
      inVar(cfg.inVarFlags),
      xpos(kSlots + 1, 0.0),
      ypos(kSlots + 1, 0.0),
      cfg_(std::move(cfg)) {
  // objects is raised to at least 0 first because it is the upper bound of the next clamp, and
  // std::clamp is undefined when the upper bound is below the lower one.
  cfg_.objects = std::max(cfg_.objects, 0);
  cfg_.panels = std::clamp(cfg_.panels, 0, cfg_.objects);
  // Taken flags can only be set for pickups that have a flag.
  cfg_.takenLimit = std::clamp(cfg_.takenLimit, 0, th.last());
  // Ids start at 1, so index 0 is a spare entry and the vector is one longer than the object
  // count.
  objects_.resize(static_cast<std::size_t>(cfg_.objects) + 1);
  panelRules.resize(static_cast<std::size_t>(cfg_.panels) + 1);
  // The entries are created up front because describe lists only the pieces present in the maps; a
  // piece first added by addfun would be absent from a table built earlier.
  for (int m = 1; m <= 3; ++m)
    for (int piece : cfg_.counted[static_cast<std::size_t>(m - 1)].pieces) piecesOf(m)[piece] = false;
}

void LevelScene::describe(rt::MemberTable& m) {
  m.booleans("open", open.bits());
  m.booleans("th", th.bits());
  m.booleans("use", use.bits());
  m.booleans("fr", fr.bits());
  m.booleans("cl", cl.bits());
  m.booleans("pan", pan.bits());
  m.booleans("fl", fl.bits());
  m.booleans("inVar", inVar.bits());
  m.real("sx", sx);
  m.real("sy", sy);
  m.integer("scount1", scount1);
  m.integer("scount2", scount2);
  m.integer("scount3", scount3);
  m.integer("space", space);
  m.boolean("gamestart", gamestart);
  m.integer("gcout", gcout);
  m.integer("ggcout", ggcout);
  m.integer("gggcout", gggcout);
  m.boolean("gvarr", gvarr);
  m.boolean("ggvarr", ggvarr);
  m.boolean("gggvarr", gggvarr);
  const char* prefixes[] = {"g", "gg", "ggg"};
  // The names join the prefix and the piece number, so piece 4 of the third counter appears as
  // ggg4.
  for (int k = 1; k <= 3; ++k)
    for (auto& [piece, flag] : piecesOf(k)) {
      bool& f = flag;
      m.boolean(prefixes[k - 1] + std::to_string(piece), f);
    }
  m.clip("dummy", dummy);
  m.integer("num", num);
  m.boolean("fix", fix);
  m.boolean("panelvar1", panelvar1);
  m.add("inventoryIds", [this] { return rt::Value(inventoryIds()); });
}

// A member whose configured name is empty is left out. The timeout entry captures the set by
// reference, so the set must outlive the table.
void LevelScene::describeZoomSet(rt::MemberTable& m, ZoomSet& set) {
  if (!set.factorMember.empty()) m.real(set.factorMember, set.factor);
  if (!set.indexMember.empty()) m.integer(set.indexMember, set.index);
  if (!set.timeoutMember.empty())
    m.add(set.timeoutMember, [&set] { return rt::Value(static_cast<std::int64_t>(set.timeout)); });
  if (!set.zoomedMember.empty()) m.boolean(set.zoomedMember, set.zoomed);
}

// ---- clips ----

rt::ClipPtr LevelScene::slotClip(int k) const {
  // A missing slot is reported and returned as null, so callers still have to check; setShown, in
  // contrast, passes over a missing clip silently.
  rt::ClipPtr c = storagedevice()->find("pos" + std::to_string(k));
  if (!c) runtime().error("no slot pos" + std::to_string(k) + " in " + path() + ".storagedevice");
  return c;
}

rt::ClipPtr LevelScene::objectClip(int id) const {
  rt::ClipPtr c = storagedevice()->find("stobj" + std::to_string(id));
  if (!c) runtime().error("no object stobj" + std::to_string(id) + " in " + path() + ".storagedevice");
  return c;
}

shell::Shell* LevelScene::shell() const { return shell::of(runtime()); }

void LevelScene::setShown(const std::string& name, bool shown) {
  if (auto c = find(name)) c->visible = shown;
}

void LevelScene::interAdFun() {
  if (auto* s = shell()) s->interAdFun();
}

void LevelScene::ignored(const std::string& why) { runtime().trace(path() + ": " + why + ", ignored"); }

bool LevelScene::isCurrent() const { return isCurrentLevel(*this); }

// ---- scene frames and start ----

void LevelScene::sceneEntry(std::initializer_list<ZoomSet*> sets) {
  stop();
  after(0, [this] { startGame(); });
  // The picture's current scale is stored in sx and sy at each scene entry; startGame reads it
  // once more when scaleOnStart is set.
  if (auto pic = baseImage()) {
    sx = pic->scaleX;
    sy = pic->scaleY;
  }
  for (ZoomSet* set : sets) wireZoomSet(*set);
}

void LevelScene::startGame() {
  // The runs of the scene just left have ended with it; a run that goes on stays covered.
  lowerPanelStop();
  if (cfg_.hideStopOnEveryEntry || !gamestart) setShown("stop_mc", false);
  if (cfg_.scaleOnStart) {
    if (auto pic = baseImage()) {
      sx = pic->scaleX;
      sy = pic->scaleY;
    }
  }
  auto* s = shell();
  if (s) {
    if (auto o = s->ophide()) o->visible = false;
  }
  // Everything below runs once per level. Without this return, entering another scene would blank
  // the slots and restart the play timer.
  if (gamestart) return;

  if (s) s->startPlayTimer(cfg_.slot);
  setShown("nhit", true);
  setShown("phit", true);
  if (auto b = find("prev_inv")) b->alpha = 0.58;
  if (auto b = find("next_inv")) b->alpha = 0.58;
  gamestart = true;
  dummy = nullptr;
  rt::ClipPtr strip = storagedevice();
  for (int k = 1; k <= kSlots; ++k) {
    if (auto slot = slotClip(k)) {
      // Read before any page turn has moved the slots, since layoutPage uses these as the fixed
      // places for every page.
      xpos[static_cast<std::size_t>(k)] = slot->x;
      ypos[static_cast<std::size_t>(k)] = slot->y;
    }
    slots_[static_cast<std::size_t>(k)] = {};
  }
  // The strip shows one page through a window over slots 1 to 5: parked slots, and objects
  // that wait out of view, are then neither drawn nor tapped. Authoring data may give its own.
  if (!strip->clipRect) {
    rt::Rect window;
    for (int k = 1; k <= 5; ++k)
      if (auto slot = strip->find("pos" + std::to_string(k))) {
        rt::Rect b = slot->localBounds();
        // Local bounds are scaled and shifted into the strip's coordinates: a slot at x = 100 with
        // scale 0.5 and bounds from -20, 40 wide, covers 90 to 110.
        window = window.united({slot->x + b.x * slot->scaleX, slot->y + b.y * slot->scaleY,
                                b.w * slot->scaleX, b.h * slot->scaleY});
      }
    // If none of the five slots is found the window stays empty, and the strip is left without a
    // clip rectangle.
    if (!window.empty()) strip->clipRect = window;
  }
  for (int id = 1; id <= cfg_.objects; ++id) {
    if (auto obj = objectClip(id)) {
      obj->buttonMode = true;
      // Attached to each object, whether held or not, so an item added later needs no wiring of
      // its own.
      obj->on(rt::EventType::MouseDown, rt::ListenerKey(this, "selectfun"),
              [this](rt::Event& e) { selectfun(e); });
    }
  }
  wirePageButtons();
}

void LevelScene::wirePageButtons() {
  if (auto b = find("next_inv"))
    b->on(rt::EventType::MouseDown, rt::ListenerKey(this, "movenext_inv"), [this](rt::Event&) { movenext_inv(); });
  if (auto b = find("prev_inv"))
    b->on(rt::EventType::MouseDown, rt::ListenerKey(this, "moveprev_inv"), [this](rt::Event&) { moveprev_inv(); });
}

void LevelScene::fillnull() {
  rt::ClipPtr strip = storagedevice();
  // Looks the clips up directly instead of through slotClip and objectClip, so a missing one is
  // skipped without an error on each call.
  for (int k = 1; k <= kSlots; ++k)
    if (auto c = strip->find("pos" + std::to_string(k))) c->glow.reset();
  for (int id = 1; id <= cfg_.objects; ++id)
    if (auto c = strip->find("stobj" + std::to_string(id))) c->glow.reset();
}

// ---- level end ----

framework::LevelEnd LevelScene::levelEnd() const { return {cfg_.slot, cfg_.finalScreen, cfg_.opensNextLevel}; }

// The framework:: prefix is needed in these five methods: inside the class the plain name finds
// the member itself, not the free function. Each call builds its LevelEnd from the configuration,
// and the free functions copy it into their delayed callbacks.
void LevelScene::tweeningFunc() { framework::tweeningFunc(*this, levelEnd()); }
void LevelScene::finalTweeingFn33() { framework::finalTweeingFn33(*this, levelEnd()); }
void LevelScene::finish2ndLevel() { framework::finish2ndLevel(*this, levelEnd()); }
void LevelScene::exitStep() { framework::exitStep(*this, levelEnd()); }
void LevelScene::endfnn() { framework::endfnn(*this, levelEnd()); }

}  // namespace framework
