#pragma once
#include <string>

#include "console/session.hpp"

namespace app {
// Loads the embedded data, binds every class and checks the whole. Throws rt::DataError.
console::GameDef loadGame();
}  // namespace app
