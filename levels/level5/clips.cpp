// The helpers every scene clip of level 5 shares.
#include "levels/level5/clips.hpp"

namespace level5 {

void Clip5::pressSpot(const std::string& name, std::function<void()> step) {
  rt::ClipPtr spot = child(name);
  spot->buttonMode = true;
  rt::ListenerKey key(this, "step");
  // Drops the step an earlier call left under this key, so a press runs just the latest one.
  spot->off(rt::EventType::MouseDown, key);
  spot->on(rt::EventType::MouseDown, key, [step = std::move(step)](rt::Event&) { step(); });
}

void Clip5::whileShown(double ms, std::function<void()> fn) {
  after(ms, [this, fn = std::move(fn)] {
    // Tested when the delay ends, as the clip may have left the stage meanwhile.
    if (onStage()) fn();
  });
}

}  // namespace level5
