#pragma once
// Registration of level 2's scene clips and boards, one function a file.
#include "framework/scene_clip.hpp"
#include "levels/level2/level.hpp"

namespace level2 {

void registerSceneClips(rt::Registry& reg);  // scenes bg1 to bg3 and the panel contents
void registerVaseGame(rt::Registry& reg);    // the game machine and the four vases
void registerBg4Clips(rt::Registry& reg);    // scene bg4 and the exit clip
void registerLocks(rt::Registry& reg);       // the dial locks sov1 to sov3

// A scene clip of level 2, with its level as a Level2.
class Clip2 : public framework::SceneClip {
 protected:
  Level2& l2() const {
    auto* l = dynamic_cast<Level2*>(&lv());
    if (!l) throw std::runtime_error(path() + " is not in level 2");
    return *l;
  }
};

}  // namespace level2
