#include "fixture_game.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fixture_level.hpp"
#include "runtime/datafile.hpp"
#include "shell/shell.hpp"

std::vector<rt::DataFile> gameDataFiles();

namespace fixture {

console::GameDef game() {
  auto reg = std::make_shared<rt::Registry>();
  shell::registerClasses(*reg);
  registerClasses(*reg);
  auto lib = std::make_shared<rt::Library>();
  // The shell's own data only: the real levels' symbols would claim the level classes too.
  for (const auto& f : gameDataFiles())
    if (f.name.substr(0, 7) == "assets/") lib->load(f.name, f.bytes);
  std::ifstream in(FIXTURE_DATA);
  if (!in) throw std::runtime_error("cannot read " FIXTURE_DATA);
  std::stringstream ss;
  ss << in.rdbuf();
  lib->load("tests/shell/fixture.json", ss.str());
  lib->link(reg->names());
  return {lib, reg};
}

}  // namespace fixture
