#pragma once
// The shell's data and classes with the stand-in level in place of the real ones.
#include "console/session.hpp"

namespace fixture {

console::GameDef game();

}  // namespace fixture
