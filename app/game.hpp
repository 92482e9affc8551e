#pragma once
#include <string>

#include "game/definition.hpp"

namespace app {
// Loads the embedded data, binds every class and checks the whole. Throws rt::DataError.
game::GameDef loadGame();
}  // namespace app
