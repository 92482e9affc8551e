#pragma once
// A stand-in level for the shell's tests: it keeps the contract every level keeps with the shell
// (first start stores the play timer; the exit hides `options` and 400 ms later runs the end
// sequence with scoreFuncN and incFunc, none for level 5) and nothing else.
#include "runtime/runtime.hpp"

namespace fixture {

// Binds `level1` … `level5` to the stand-in, and its exit clip.
void registerClasses(rt::Registry& reg);

}  // namespace fixture
