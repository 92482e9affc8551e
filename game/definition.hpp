#pragma once
// What a front end needs to start the game: its symbols and its classes. Both the console and the
// window start a game from it, so it sits below them both.
#include <memory>

#include "runtime/runtime.hpp"

namespace game {

struct GameDef {
  std::shared_ptr<const rt::Library> library;
  std::shared_ptr<const rt::Registry> registry;
};

}  // namespace game
