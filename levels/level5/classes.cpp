/*
 * Binds the level class, then passes the same registry to each group's register function.
 */
#include "levels/level5/clips.hpp"
#include "levels/level5/level5.hpp"

namespace level5 {

void registerClasses(rt::Registry& reg) {
  reg.bind<Level5>("level5");
  registerPassages(reg);
  registerPanels(reg);
  registerPlaces(reg);
  registerEnding(reg);
  registerBoards(reg);
}

}  // namespace level5
