#pragma once
// Registration of level 4's scene clips and boards, one function a file, and what they share.
#include "framework/scene_clip.hpp"
#include "levels/level4/level.hpp"

namespace level4 {

void registerSceneClips(rt::Registry& reg);  // scene pictures, the ride and the passages
void registerPlaces(rt::Registry& reg);      // the place clips, board holders and lone pickup
void registerPanels(rt::Registry& reg);      // the panel clips and their contents
void registerChain(rt::Registry& reg);       // sockets, `place41`, stamp stations and the exit
void registerBats(rt::Registry& reg);        // the bat game and the relay chain
void registerBoards(rt::Registry& reg);      // the dial locks and the drag board

// A scene clip of level 4, with its level as a Level4.
class Clip4 : public framework::SceneClip {
 protected:
  Level4& l4() const {
    auto* l = dynamic_cast<Level4*>(&lv());
    if (!l) throw std::runtime_error(path() + " is not in level 4");
    return *l;
  }
  // Shows item N's object again after a run that hid it, only while the item still holds its
  // slot (one that left the strip meanwhile must not come back as a ghost).
  void giveBack(int id) {
    if (l4().held(id)) l4().showObject(id);
  }
};

}  // namespace level4
