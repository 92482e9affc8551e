#pragma once
// Level 2: the haunted fairground's hall of games, on the scene framework.
#include "runtime/runtime.hpp"

namespace level2 {

// The level class `level2`, its scene clips and its dial locks.
void registerClasses(rt::Registry& reg);

}  // namespace level2
