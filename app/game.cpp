/*
 * Builds the game's definition from two halves: a registry filled by the shell and the five
 * levels, and a library filled from the data files.
 */
#include "app/game.hpp"

#include "levels/level1/level1.hpp"
#include "levels/level2/level2.hpp"
#include "levels/level3/level3.hpp"
#include "levels/level4/level4.hpp"
#include "levels/level5/level5.hpp"
#include "runtime/datafile.hpp"
#include "shell/shell.hpp"

std::vector<rt::DataFile> gameDataFiles();

namespace app {

game::GameDef loadGame() {
  auto reg = std::make_shared<rt::Registry>();
  shell::registerClasses(*reg);
  level1::registerClasses(*reg);
  level2::registerClasses(*reg);
  level3::registerClasses(*reg);
  level4::registerClasses(*reg);
  level5::registerClasses(*reg);
  auto lib = std::make_shared<rt::Library>();
  for (const auto& f : gameDataFiles()) lib->load(f.name, f.bytes);
  // Linking takes the registry's names, so it follows the last registration and the last load.
  lib->link(reg->names());
  if (lib->documentSymbol().empty()) throw rt::DataError("data: no document symbol");
  return {lib, reg};
}

}  // namespace app
