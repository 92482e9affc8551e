#pragma once
#include "runtime/runtime.hpp"

namespace level1 {
// Binds level 1's classes (the level object, its bar, scene clips, boards and cauldron).
void registerClasses(rt::Registry& reg);
}  // namespace level1
