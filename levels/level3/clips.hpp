#pragma once
// Registration of level 3's scene clips and boards, one function a file.
#include <stdexcept>

#include "framework/scene_clip.hpp"
#include "levels/level3/level.hpp"

namespace level3 {

void registerBg1Clips(rt::Registry& reg);       // scenes bg1 and bg2
void registerMiddleClips(rt::Registry& reg);    // scenes bg3 and bg4
void registerBg5Clips(rt::Registry& reg);       // the hole chain of bg5
void registerLastClips(rt::Registry& reg);      // scenes bg7 and bg8 and the exit
void registerCupsAndPanels(rt::Registry& reg);  // board holders and the panels' contents
void registerBoards(rt::Registry& reg);         // the dial and swap boards spr1 to spr10

// A scene clip of level 3, with its level as a Level3.
class Clip3 : public framework::SceneClip {
 protected:
  Level3& l3() const {
    auto* l = dynamic_cast<Level3*>(&lv());
    if (!l) throw std::runtime_error(path() + " is not in level 3");
    return *l;
  }
  // `ms` later, `step` runs while this clip is still shown; a clip whose scene was left does
  // nothing more (the next entry restores the scene from the flags).
  void later(double ms, std::function<void()> step) {
    after(ms, [this, step = std::move(step)] {
      if (onStage()) step();
    });
  }
  // A delay chain: stop here, and `ms` later go to `frame` and stop there.
  void chain(double ms, int frame) {
    stop();
    later(ms, [this, frame] { gotoAndStop(frame); });
  }
};

}  // namespace level3
