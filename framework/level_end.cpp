#include "framework/level_end.hpp"

#include "shell/face.hpp"

namespace framework {

namespace {
constexpr double kBannerX = 570, kBannerInY = 331, kBannerOutY = -331;

bool ignoredUnlessCurrent(rt::Clip& level, const char* what) {
  if (isCurrentLevel(level)) return false;
  level.runtime().trace(level.path() + ": " + what + " of a level that is no longer shown, ignored");
  return true;
}
}  // namespace

bool isCurrentLevel(const rt::Clip& level) {
  auto* s = shell::of(level.runtime());
  return s && s->bgClip().get() == &level && level.onStage();
}

void tweeningFunc(rt::Clip& level, const LevelEnd& end) {
  if (auto* s = shell::of(level.runtime())) s->stopPlayTimer(end.slot);
  level.runtime().tween(level.child("levelCompleted"), 1, {{rt::Prop::X, kBannerX}, {rt::Prop::Y, kBannerInY}});
  level.after(1800, [&level, end] { finalTweeingFn33(level, end); });
}

void finalTweeingFn33(rt::Clip& level, const LevelEnd& end) {
  level.runtime().tween(level.child("levelCompleted"), 1, {{rt::Prop::X, kBannerX}, {rt::Prop::Y, kBannerOutY}});
  level.after(1000, [&level, end] { finish2ndLevel(level, end); });
}

void finish2ndLevel(rt::Clip& level, const LevelEnd& end) {
  if (ignoredUnlessCurrent(level, "level end")) return;
  shell::of(level.runtime())->gotoScreen(end.screen);
}

void exitStep(rt::Clip& level, const LevelEnd& end) {
  if (ignoredUnlessCurrent(level, "exit")) return;
  if (auto o = shell::of(level.runtime())->options()) o->visible = false;
  level.after(400, [&level, end] { endfnn(level, end); });
}

void endfnn(rt::Clip& level, const LevelEnd& end) {
  if (ignoredUnlessCurrent(level, "exit")) return;
  tweeningFunc(level, end);
  auto* s = shell::of(level.runtime());
  s->scoreFunc(end.slot);
  if (end.opensNextLevel) s->incFunc();
}

}  // namespace framework
