/*
 * Ties class names to factories that make a fresh object on each call; scene clips, boards and
 * cauldron add theirs through their own functions.
 */
#include "levels/level1/level1.hpp"

#include "levels/level1/clips.hpp"
#include "levels/level1/level.hpp"

namespace level1 {

void registerClasses(rt::Registry& reg) {
  reg.add("level1", [] { return std::make_shared<Level1>(); });
  reg.add("level1Selection", [] { return std::make_shared<Selection>(); });
  reg.add("level1Slot", [] { return std::make_shared<Slot>(); });
  // The names run from inObj1 to inObj14.
  for (int n = 1; n <= Level1::kItems; ++n)
    reg.add("inObj" + std::to_string(n), [] { return std::make_shared<InvObject>(); });
  registerSceneClips(reg);
  registerPuzzles(reg);
  registerCauldron(reg);
}

}  // namespace level1
