#pragma once
// The desktop front end: a window over the design area, mouse and touch as taps, real time.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/definition.hpp"
#include "platform/file_store.hpp"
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

// A sound device opened on a thread of its own: asking the sound server and probing devices can
// take a tenth of a second, which the first picture need not wait for. A track asked for before
// the device is open starts once it is; what the opening reports reaches `trace` on the caller's
// thread, in order, once it is done.
class OpeningSound : public rt::Sound {
 public:
  // Runs on the thread; reports through the function it is given.
  using Opener = std::function<std::unique_ptr<rt::Sound>(TraceFn)>;
  OpeningSound(Opener opener, TraceFn trace);
  ~OpeningSound() override;
  OpeningSound(const OpeningSound&) = delete;
  OpeningSound& operator=(const OpeningSound&) = delete;

  // True once the device is open (or known to be absent); `wait` blocks until then. The desktop
  // sound silences this process's stderr while it probes.
  bool open(bool wait = false);
  void play(const std::string& name, double startMs, int loops) override;
  void stopAll() override;

 private:
  struct Pending {
    std::string name;
    double startMs;
    int loops;
  };
  TraceFn trace_;
  std::vector<std::string> early_;  // written by the opening thread only, until it is done
  std::optional<Pending> pending_;
  std::unique_ptr<rt::Sound> sound_;
  std::future<std::unique_ptr<rt::Sound>> opening_;
};

// Runs the game until the window closes or the game exits. Returns the process exit code;
// prints what is wrong when there is no display. `load` runs on a thread of its own.
//
// With ESCAPE_EXIT_AFTER_FIRST_FRAME set, the game prints when each step of its start was done
// ("start STEP MICROSECONDS", on the steady clock) and leaves right after its first picture.
int runWindow(const WindowOptions& opt, GameLoader load);

}  // namespace platform
