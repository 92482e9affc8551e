#pragma once
// Level 4 in the whole game, driven through the console: the real shell, the real data.
#include <functional>
#include <string>

#include "levels/level4/level.hpp"
#include "tests/support/level_game.hpp"

namespace l4test {

using Flags = std::function<void(level4::Level4&)>;

struct Level4Config {
  using Level = level4::Level4;
  static constexpr int number = 4;
  static constexpr std::uint64_t seed = 7;
  // From the title through the level strip to level 4, as a player gets there.
  static constexpr const char* reach =
      "until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\n"
      "tap coml.comlevel.levl4\nuntil scene bg1 200\nwait 0";
};

struct Level4Game : testsupport::LevelGame<Level4Config> {
  void select(int item) { run("tap bgClip.storagedevice.stobj" + std::to_string(item)); }
  // Item `item` on the drop target at `target` (a path below bgClip).
  void use(int item, const std::string& target) {
    select(item);
    run("tap bgClip." + target);
  }
  std::string held() { return get("@bgClip.inventoryIds"); }
};

}  // namespace l4test
