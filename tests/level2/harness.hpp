#pragma once
// Level 2 in the whole game, driven through the console: the real shell, the real data.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level2/level.hpp"
#include "tests/support/level_game.hpp"

namespace l2test {

struct Level2Config {
  using Level = level2::Level2;
  static constexpr int number = 2;
  static constexpr std::uint64_t seed = 7;
  // From the title through the level strip to level 2, as a player gets there.
  static constexpr const char* reach =
      "until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\ntap "
      "nextlevel\nwait 1500\n"
      "tap coml.comlevel.levl2\nuntil scene bg1 100\nwait 0";
};

using Level2Game = testsupport::LevelGame<Level2Config>;

}  // namespace l2test
