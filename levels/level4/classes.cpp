/*
 * Binds the level class and passes one registry through the six group functions; a group not
 * called here stays unregistered.
 */
#include "levels/level4/clips.hpp"
#include "levels/level4/level4.hpp"

namespace level4 {

void registerClasses(rt::Registry& reg) {
  reg.bind<Level4>("level4");
  registerSceneClips(reg);
  registerPlaces(reg);
  registerPanels(reg);
  registerChain(reg);
  registerBats(reg);
  registerBoards(reg);
}

}  // namespace level4
