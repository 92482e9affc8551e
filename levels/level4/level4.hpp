#pragma once
// Level 4 of the haunted fairground, on the scene framework.
#include "runtime/runtime.hpp"

namespace level4 {

// The level class `level4` and its scene clips and boards.
void registerClasses(rt::Registry& reg);

}  // namespace level4
