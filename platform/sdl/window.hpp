#pragma once
// The desktop front end: a window over the design area, mouse and touch as taps, real time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/definition.hpp"
#include "runtime/services.hpp"

namespace platform {

struct WindowOptions {
  bool windowed = false;
  std::string saveDir;     // empty: the user's data folder
  std::uint64_t seed = 0;  // 0: from the clock
  std::map<std::string, std::string_view> tracks;  // the game's sounds by name
};

// What the game brings to the window: parsed while the window and its renderer are made.
struct WindowGame {
  game::GameDef def;
  std::shared_ptr<rt::Settings> settings;
};
// Returns nothing when the game cannot start, having said why.
using GameLoader = std::function<std::optional<WindowGame>()>;

// Runs the game until the window closes or the game exits. Returns the process exit code;
// prints what is wrong when there is no display. `load` runs on a thread of its own.
//
// With ESCAPE_EXIT_AFTER_FIRST_FRAME set, the game prints when each step of its start was done
// ("start STEP MICROSECONDS", on the steady clock) and leaves right after its first picture.
int runWindow(const WindowOptions& opt, GameLoader load);

}  // namespace platform
