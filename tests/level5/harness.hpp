#pragma once
// Level 5 in the whole game, driven through the console: the real shell, the real data.
#include <string>

#include "levels/level5/level.hpp"
#include "tests/support/level_game.hpp"

namespace l5test {

struct Level5Config {
  using Level = level5::Level5;
  static constexpr int number = 5;
  static constexpr std::uint64_t seed = 7;
  static constexpr const char* reach =
      "until screen playPage 8000\nset @selectCnt 5\ntap play_btn\nuntil screen levelpage 3000\n"
      "tap coml.comlevel.levl5\nuntil scene bg1 100\nwait 0";
};

struct Level5Game : testsupport::LevelGame<Level5Config> {
  // The scene already shown is left as it is.
  void enter(const std::string& label) {
    if (level().currentLabel() == label) return;
    LevelGame::enter(label);
  }
  void openPanel(int n) {
    run("tap bgClip.storagedevice.stobj" + std::to_string(n) + "\nwait 500");
  }
  void closePanel(int n) {
    run("tap bgClip.panel" + std::to_string(n) + ".close" + std::to_string(n) + "\nwait 500");
  }
};

}  // namespace l5test
