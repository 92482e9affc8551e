#pragma once
// Level 5 of the haunted fairground, on the scene framework.
#include "runtime/runtime.hpp"

namespace level5 {

// The level class `level5` and its scene clips and boards.
void registerClasses(rt::Registry& reg);

}  // namespace level5
