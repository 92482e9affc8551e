#pragma once
// A scene clip of levels 2 to 5: a clip on a level's frames, in a scene picture or in a panel's
// content, whose frame scripts wire what the player taps on the stage shown and restore the
// stage the level flags record. The helpers here are the wiring every such clip repeats.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/level_scene.hpp"
#include "shell/face.hpp"

namespace framework {

class SceneClip : public rt::Clip {
 public:
  // The level this clip belongs to: the level object that owns it, else the shell's current
  // level. A removed clip still reaches its own level, never the next one.
  LevelScene* level() const {
    if (const auto& o = owner())
      if (auto l = std::dynamic_pointer_cast<LevelScene>(o->object.lock())) return l.get();
    if (auto* s = shell::of(runtime())) return dynamic_cast<LevelScene*>(s->bgClip().get());
    return nullptr;
  }
  // As `level`, for code that cannot go on without it: aborts the script and is reported.
  LevelScene& lv() const {
    LevelScene* l = level();
    if (!l) throw std::runtime_error("no level for " + path());
    return *l;
  }

 protected:
  // A drop target `hitstobjM` of the stage shown: its mouse-down to the level's `hitobject`.
  void target(std::string_view name) { lv().wireDropTarget(child(name)); }
  // A pickup `thingN`: its mouse-down to `addstoragefunction`, hidden at once once taken.
  void pickup(std::string_view name, int n) {
    rt::ClipPtr p = child(name);
    lv().wirePickup(p);
    if (lv().th[n]) p->visible = false;
  }
  // A step spot (`zs1`, `zs`): hand cursor and a click to `fn`. Wiring it again changes nothing.
  void stepSpot(std::string_view name, std::function<void()> fn) {
    rt::ClipPtr spot = child(name);
    spot->buttonMode = true;
    std::weak_ptr<rt::Clip> self = weak_from_this();
    spot->on(rt::EventType::Click, rt::ListenerKey(this, "stepSpot"), [self, fn](rt::Event&) {
      if (self.lock()) fn();
    });
  }
  // One step of a delay chain: `ms` later the clip goes to `frame` and stops there.
  void stepAfter(double ms, int frame) {
    after(ms, [this, frame] { gotoAndStop(frame); });
  }
  void stopMc(bool shown) { lv().setShown("stop_mc", shown); }
  // A clip of the current scene picture (`place14`, `doorf.door`), or nullptr when the scene
  // shown has none.
  rt::ClipPtr inScene(std::string_view path) const {
    LevelScene* l = level();
    rt::ClipPtr pic = l ? l->baseImage() : nullptr;
    return pic ? pic->findPath(path) : nullptr;
  }
};

}  // namespace framework
