#pragma once
// The desktop front end: a window over the design area, mouse and touch as taps, real time.
#include <cstdint>
#include <string>

#include "console/session.hpp"

namespace platform {

struct WindowOptions {
  bool windowed = false;
  std::string saveDir;
  std::uint64_t seed = 0;  // 0: from the clock
};

// Runs the game until the window closes. Returns the process exit code; prints what is wrong
// when there is no display.
int runWindow(const console::GameDef& game, const WindowOptions& opt);

}  // namespace platform
