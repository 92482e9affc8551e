/*
 * Binds the level class, then hands the same registry to each group of clips and boards in turn.
 */
#include "levels/level3/clips.hpp"
#include "levels/level3/level3.hpp"

namespace level3 {

void registerClasses(rt::Registry& reg) {
  reg.bind<Level3>("level3");
  registerBg1Clips(reg);
  registerMiddleClips(reg);
  registerBg5Clips(reg);
  registerLastClips(reg);
  registerCupsAndPanels(reg);
  registerBoards(reg);
}

}  // namespace level3
