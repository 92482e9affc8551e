#pragma once
// The desktop front end: a window over the design area, mouse and touch as taps, real time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/definition.hpp"
#include "runtime/services.hpp"

namespace platform {

struct WindowOptions {
  bool windowed = false;
  std::string saveDir;     // empty: the user's data folder
  std::uint64_t seed = 0;  // 0: from the clock
  std::shared_ptr<rt::Settings> settings;
  std::map<std::string, std::string_view> tracks;  // the game's sounds by name
};

// Runs the game until the window closes or the game exits. Returns the process exit code;
// prints what is wrong when there is no display.
int runWindow(const game::GameDef& game, const WindowOptions& opt);

}  // namespace platform
