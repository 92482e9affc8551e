#pragma once
#include "runtime/runtime.hpp"

namespace shell {
// Binds the shell's classes to their symbols.
void registerClasses(rt::Registry& reg);
}  // namespace shell
