#pragma once
// Level 3 of the haunted fairground, on the scene framework.
#include "runtime/runtime.hpp"

namespace level3 {

// The level class `level3` and its scene clips and boards.
void registerClasses(rt::Registry& reg);

}  // namespace level3
