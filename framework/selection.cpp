// Selection, use rules and detail panels: the road of every action.
#include <algorithm>

#include "framework/level_scene.hpp"
#include "framework/names.hpp"
#include "shell/face.hpp"

namespace framework {

void LevelScene::selectfun(rt::Event& e) {
  rt::ClipPtr obj = e.currentTarget;
  auto n = numberAfter(obj ? obj->name() : "", "stobj", 1, cfg_.objects);
  if (!n) return ignored("selecting '" + (obj ? obj->name() : std::string()) + "'");
  if (!held(*n)) return ignored("selecting item " + std::to_string(*n) + ", which is not in the strip");
  fillnull();
  dummy = nullptr;
  obj->glow = glow;
  if (auto slot = slotClip(refid(*n))) slot->glow = glow1;
  num = *n;
  dummy = obj;
  objects_[static_cast<std::size_t>(*n)].id = *n;
  if (*n > cfg_.panels || panelvar1) return;

  // Objects 1 to the panel count open their detail panel instead of staying selected.
  rt::ClipPtr panel = child("panel" + std::to_string(*n));
  rt::ClipPtr close = panel->child("close" + std::to_string(*n));
  if (auto* s = shell())
    if (auto o = s->ophide()) o->visible = true;
  setShown("panel_stop_mc", true);
  dummy = nullptr;
  panelvar1 = true;
  openPanel_ = *n;
  obj->visible = false;
  panel->visible = true;
  runtime().tween(panel, 0.5, {{rt::Prop::X, 637}, {rt::Prop::Y, 310}});
  int p = *n;
  close->on(rt::EventType::Click, rt::ListenerKey(this, "close"), [this, p](rt::Event&) { closePanel(p); });
}

void LevelScene::closePanel(int n) {
  // A close button answers only for its own open panel: a click on a panel still sliding out
  // must not close the one opened since.
  if (openPanel_ != n) return ignored("closing panel " + std::to_string(n) + ", which is not open");
  if (auto* s = shell())
    if (auto o = s->ophide()) o->visible = false;
  runtime().tween(child("panel" + std::to_string(n)), 0.5, {{rt::Prop::X, -1037}, {rt::Prop::Y, 310}});
  dummy = nullptr;
  lowerPanelStop();
  panelvar1 = false;
  openPanel_ = 0;
  const PanelRule& rule = panelRules[static_cast<std::size_t>(n)];
  if (rule.step) rule.step();
  bool done = rule.condition && rule.condition();
  if (!done) {
    // The object comes back only while the item is still held; one that left the strip while its
    // panel was open stays hidden.
    if (held(n))
      if (auto obj = objectClip(n)) {
        obj->visible = true;
        obj->glow.reset();
      }
  } else if (rule.guard == 0 || !fr[rule.guard]) {
    if (rule.guard != 0) fr[rule.guard] = true;
    removeItem(n);
  }
  fillnull();
}

namespace {
bool holds(const std::weak_ptr<rt::Clip>& holder) {
  auto c = holder.lock();
  return c && c->onStage();
}
}  // namespace

void LevelScene::holdRunCover(const rt::ClipPtr& run) {
  if (!run || !run->onStage()) return;
  std::erase_if(coverHolders_, [](const std::weak_ptr<rt::Clip>& w) { return !holds(w); });
  bool known = std::any_of(coverHolders_.begin(), coverHolders_.end(),
                           [&](const std::weak_ptr<rt::Clip>& w) { return w.lock() == run; });
  if (!known) coverHolders_.push_back(run);
  setShown("panel_stop_mc", true);
}

void LevelScene::releaseRunCover(const rt::ClipPtr& run) {
  std::erase_if(coverHolders_,
                [&](const std::weak_ptr<rt::Clip>& w) { return !holds(w) || w.lock() == run; });
  if (!panelvar1) lowerPanelStop();
}

bool LevelScene::runCoverHeld() const {
  return std::any_of(coverHolders_.begin(), coverHolders_.end(), holds);
}

void LevelScene::lowerPanelStop() {
  std::erase_if(coverHolders_, [](const std::weak_ptr<rt::Clip>& w) { return !holds(w); });
  setShown("panel_stop_mc", !coverHolders_.empty());
}

void LevelScene::hitobject(rt::Event& e) {
  if (!dummy) return;
  rt::ClipPtr target = e.currentTarget;
  auto m = numberAfter(target ? target->name() : "", "hitstobj", 1, 999);
  if (!m) return ignored("drop on '" + (target ? target->name() : std::string()) + "'");
  fix = false;
  int id = selectedId();
  for (const UseRule& r : rules) {
    if (r.target != *m || std::find(r.items.begin(), r.items.end(), id) == r.items.end()) continue;
    if (r.when && !r.when()) continue;
    // A fault in one rule's effects is reported; the selection is cleared all the same.
    if (r.effect)
      runtime().guard([&] { return path() + " use rule of item " + std::to_string(id) + " on target " + std::to_string(*m); },
                      r.effect);
  }
  stobjfixed(fix);
}

void LevelScene::freeobject() { removeItem(num); }

void LevelScene::stobjfixed(bool /*flag*/) {
  fillnull();
  dummy = nullptr;
}

}  // namespace framework

namespace framework {

namespace {
// Listeners hold the level weakly: a clip of the level must not keep the level alive.
template <class Fn>
rt::Listener toLevel(LevelScene& level, Fn fn) {
  std::weak_ptr<rt::Clip> w = level.weak_from_this();
  return [w, fn](rt::Event& e) {
    if (auto l = w.lock()) fn(static_cast<LevelScene&>(*l), e);
  };
}
}  // namespace

void LevelScene::wireDropTarget(const rt::ClipPtr& target) {
  if (!target) return;
  target->buttonMode = true;
  target->on(rt::EventType::MouseDown, rt::ListenerKey(this, "hitobject"),
             toLevel(*this, [](LevelScene& l, rt::Event& e) { l.hitobject(e); }));
}

void LevelScene::wirePickup(const rt::ClipPtr& pickup) {
  if (!pickup) return;
  pickup->buttonMode = true;
  pickup->on(rt::EventType::MouseDown, rt::ListenerKey(this, "addstoragefunction"),
             toLevel(*this, [](LevelScene& l, rt::Event& e) { l.addstoragefunction(e); }));
}

void LevelScene::wirePiece(const rt::ClipPtr& piece, int mechanism) {
  if (!piece) return;
  piece->buttonMode = true;
  piece->on(rt::EventType::MouseDown, rt::ListenerKey(this, "addfun" + std::to_string(mechanism)),
            toLevel(*this, [mechanism](LevelScene& l, rt::Event& e) { l.addfun(mechanism, e); }));
}

}  // namespace framework
