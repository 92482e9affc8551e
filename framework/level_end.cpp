#include "framework/level_end.hpp"

#include <memory>
#include <utility>

#include "shell/face.hpp"

namespace framework {

namespace {
constexpr double kBannerX = 570, kBannerInY = 331, kBannerOutY = -331;

bool ignoredUnlessCurrent(rt::Clip& level, const char* what) {
  if (isCurrentLevel(level)) return false;
  level.runtime().trace(level.path() + ": " + what + " of a level that is no longer shown, ignored");
  return true;
}

// The score, the next level opened and the save, once however many ways reach it: the level's
// own delay, or the shell letting the level go before that delay fell due.
std::function<void()> recordOnce(rt::Runtime& rt, const LevelEnd& end) {
  auto done = std::make_shared<bool>(false);
  return [&rt, end, done] {
    if (std::exchange(*done, true)) return;
    auto* s = shell::of(rt);
    if (!s) return;
    s->scoreFunc(end.slot);
    if (end.opensNextLevel) s->incFunc();
  };
}

// A level no longer shown shows no banner and moves no screen, but keeps an end it reached.
void endWith(rt::Clip& level, const LevelEnd& end, const std::function<void()>& record) {
  if (!ignoredUnlessCurrent(level, "banner")) tweeningFunc(level, end);
  record();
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
  auto* s = shell::of(level.runtime());
  if (auto o = s->options()) o->visible = false;
  auto record = recordOnce(level.runtime(), end);
  s->keepReachedEnd(record);
  level.after(400, [&level, end, record] { endWith(level, end, record); });
}

void endfnn(rt::Clip& level, const LevelEnd& end) {
  if (ignoredUnlessCurrent(level, "exit")) return;
  endWith(level, end, recordOnce(level.runtime(), end));
}

}  // namespace framework
