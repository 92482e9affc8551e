/*
 * Lets frame scripts restore a clip from the level's flags and wire its children to the level's
 * handlers. The level is looked up through the shell at each use and not stored. Flags are read as
 * a frame is entered, so a taken object is hidden and a finished step is skipped.
 */
#include "framework/scene_clip.hpp"

#include "framework/names.hpp"
#include "shell/face.hpp"

namespace framework {

LevelScene* SceneClip::level() const {
  auto* s = shell::of(runtime());
  // The cast also gives nullptr when the shell's current clip is not a LevelScene.
  return s ? dynamic_cast<LevelScene*>(s->bgClip().get()) : nullptr;
}

LevelScene& SceneClip::lv() const {
  LevelScene* l = level();
  if (!l) throw std::runtime_error(path() + ": no current level");
  return *l;
}

void SceneClip::stepSpot(const std::string& name, std::function<void()> step) {
  rt::ClipPtr spot = child(name);
  spot->buttonMode = true;
  rt::ListenerKey key(this, "step");
  spot->off(rt::EventType::Click, key);
  spot->on(rt::EventType::Click, key, [step = std::move(step)](rt::Event&) { step(); });
}

void SceneClip::openingSpot(const std::string& name, int n, int frame, std::function<void()> also) {
  stop();
  stepSpot(name, [this, n, frame, also = std::move(also)] {
    lv().open[n] = true;
    if (also) also();
    gotoAndStop(frame);
  });
  // With the flag already set, the clip jumps straight to `frame` and `also` does not run again.
  if (lv().open[n]) gotoAndStop(frame);
}

void SceneClip::pickup(const std::string& name, int n) {
  rt::ClipPtr thing = child(name);
  LevelScene& l = lv();
  // The range test comes first, so an `n` outside the flags is wired without a lookup.
  if (n >= 1 && n <= l.th.last() && l.th[n]) {
    thing->visible = false;
    return;
  }
  l.wirePickup(thing);
}

void SceneClip::piece(const std::string& name, int mechanism) {
  rt::ClipPtr p = child(name);
  LevelScene& l = lv();
  auto k = numberAfter(name, "thing", 1, 999);
  if (k && l.pieceTaken(mechanism, *k)) {
    p->visible = false;
    return;
  }
  l.wirePiece(p, mechanism);
}

void SceneClip::target(const std::string& name) { lv().wireDropTarget(child(name)); }

void SceneClip::targetUntil(const std::string& name, int used, int frame) {
  stop();
  target(name);
  // The flag is read once, here; setting it later does not by itself move the clip.
  if (lv().use[used]) gotoAndStop(frame);
}

void SceneClip::stopMc(bool shown) { lv().setShown("stop_mc", shown); }

void SceneClip::runCover(bool held) {
  held ? lv().holdRunCover(self()) : lv().releaseRunCover(self());
}

void SceneClip::stepAfter(double ms, int frame) {
  stop();
  after(ms, [this, frame] { gotoAndStop(frame); });
}

rt::ClipPtr SceneClip::inScene(const std::string& path) const {
  LevelScene* l = level();
  if (!l) return nullptr;
  rt::ClipPtr pic = l->baseImage();
  return pic ? pic->findPath(path) : nullptr;
}

}  // namespace framework
