/*
 * Registers the level object, then its scene clips, vase game, bg4 clips and locks.
 */
#include "levels/level2/clips.hpp"
#include "levels/level2/level2.hpp"

namespace level2 {

void registerClasses(rt::Registry& reg) {
  reg.bind<Level2>("level2");
  registerSceneClips(reg);
  registerVaseGame(reg);
  registerBg4Clips(reg);
  registerLocks(reg);
}

}  // namespace level2
