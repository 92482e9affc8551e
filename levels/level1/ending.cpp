/*
 * Chains the steps that end a level: the play timer stops and a banner slides in, after a delay it
 * slides out, and after another the shell changes screen. A separate helper delays the callback of
 * an exit clip.
 */
#include "levels/level1/ending.hpp"

#include "shell/face.hpp"

namespace level1::ending {

namespace {
constexpr double kBannerX = 570, kBannerShownY = 331, kBannerGoneY = -331;
}

void tweeningFunc(rt::Clip& level, int slot, const std::string& screen) {
  if (auto* sh = shell::of(level.runtime())) sh->stopPlayTimer(slot);
  auto banner = level.child("levelCompleted");
  level.runtime().tween(banner, 1.0, {{rt::Prop::X, kBannerX}, {rt::Prop::Y, kBannerShownY}});
  // The delay counts from the start of the slide-in, so the banner holds only for what is left of
  // it.
  level.after(1800, [&level, screen] { finalTweeingFn33(level, screen); });
}

void finalTweeingFn33(rt::Clip& level, const std::string& screen) {
  auto banner = level.child("levelCompleted");
  level.runtime().tween(banner, 1.0, {{rt::Prop::X, kBannerX}, {rt::Prop::Y, kBannerGoneY}});
  level.after(1000, [&level, screen] { finish2ndLevel(level, screen); });
}

void finish2ndLevel(rt::Clip& level, const std::string& screen) {
  // Only the level the shell is showing moves it on.
  auto* sh = shell::of(level.runtime());
  if (sh && sh->bgClip().get() == &level && level.onStage()) sh->gotoScreen(screen);
}

void lastStage(rt::Clip& exitClip, std::function<void()> endfnn) {
  if (auto* sh = shell::of(exitClip.runtime()))
    if (auto opts = sh->options()) opts->visible = false;
  exitClip.after(400, std::move(endfnn));
}

}  // namespace level1::ending
