#pragma once
// Level 3 in the whole game, driven through the console: the real shell, the real data.
#include <string>

#include "levels/level3/level.hpp"
#include "tests/support/level_game.hpp"

namespace l3test {

struct Level3Config {
  using Level = level3::Level3;
  static constexpr int number = 3;
  static constexpr std::uint64_t seed = 7;
  static constexpr const char* reach =
      "until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\n"
      "tap coml.comlevel.levl3\nuntil scene bg1 100\nwait 0";
};

struct Level3Game : testsupport::LevelGame<Level3Config> {
  // Item `item` selected in the strip and dropped on `target`, a path in the scene picture.
  void use(int item, const std::string& target) {
    run("tap bgClip.storagedevice.stobj" + std::to_string(item) + "\ntap bgClip.baseImage." +
        target);
  }
};

}  // namespace l3test
