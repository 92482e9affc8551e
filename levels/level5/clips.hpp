#pragma once
// Registration of level 5's scene clips and boards, one function a file.
#include "framework/scene_clip.hpp"
#include "levels/level5/level.hpp"

namespace level5 {

void registerPassages(rt::Registry& reg);  // doors, passages, `place25`, the scene pictures
void registerPanels(rt::Registry& reg);    // the detail panels and their contents
void registerPlaces(rt::Registry& reg);    // place clips, board holders, the dial display
void registerEnding(rt::Registry& reg);    // the water gate, the stone, the jetty post, the boat
void registerBoards(rt::Registry& reg);    // scsol1 to scsol7

// A scene clip of level 5, with its level as a Level5.
class Clip5 : public framework::SceneClip {
 protected:
  Level5& l5() const {
    auto* l = dynamic_cast<Level5*>(&lv());
    if (!l) throw std::runtime_error(path() + " is not in level 5");
    return *l;
  }
  // A mouse-down step spot (the doors and passages answer to mouse-down, not click).
  void pressSpot(const std::string& name, std::function<void()> step);
  // `ms` from now, `fn` runs only while this clip is still shown: a delay never acts on the clip
  // of the same name in a scene entered meanwhile.
  void whileShown(double ms, std::function<void()> fn);
};

}  // namespace level5
