#pragma once
// What level 1's scene clips have in common: each frame is a stage of one object, and the clip
// reaches the level object it was made for.
#include <memory>

#include "levels/level1/level.hpp"

namespace level1 {

class SceneClip : public rt::Clip {
 public:
  void construct() override;

 protected:
  // Registers the clip's stages; frame 1 always stops.
  virtual void stages() {}
  // The level object this clip was made for; a clip never acts on another level.
  std::shared_ptr<Level1> level() const;
  // After `ms`, steps on to `to` if the clip still rests on the frame it was on.
  void stepAfter(double ms, int to);
  // Whether the clip is still shown: a clip discarded with its frame records its progress on
  // the level but leaves the level's buttons alone, which belong to the place shown now.
  bool shown() const { return onStage(); }
  // Gives a child the hand cursor and a click handler of the level.
  void wire(const char* childName, const char* what, std::function<void(Level1&, rt::Event&)> fn);
};

void registerSceneClips(rt::Registry& reg);
void registerPuzzles(rt::Registry& reg);
void registerCauldron(rt::Registry& reg);

}  // namespace level1
