#pragma once
// Desktop stand-ins for the phone's services: placeholder ads and the rate dialog drawn over the
// game, links opened in the system browser, the machine's processor, instant load progress.
// None of them ever blocks the game loop.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop_overlay.hpp"
#include "platform/file_store.hpp"
#include "runtime/services.hpp"

namespace platform {

// Notes written before the runtime exists are kept and handed over once it does.
class TraceBuffer {
 public:
  void add(const std::string& line);
  void attach(TraceFn sink);
  TraceFn fn() {
    return [this](const std::string& l) { add(l); };
  }

 private:
  TraceFn sink_;
  std::vector<std::string> early_;
};

// Real time for the stand-ins' own timers, in microseconds.
using ClockFn = std::function<std::int64_t()>;
ClockFn steadyClock();

class DesktopAds1 : public rt::Ads1 {
 public:
  DesktopAds1(Overlay& overlay, TraceFn trace, rt::Rect stage) : overlay_(overlay), trace_(std::move(trace)), stage_(stage) {}
  void start(const std::string& publisherId) override;
  void banner(const std::string& where) override;
  void interstitial() override;

 private:
  Overlay& overlay_;
  TraceFn trace_;
  rt::Rect stage_;
};

class DesktopAds2 : public rt::Ads2 {
 public:
  static constexpr std::int64_t kShowUs = 5'000'000;
  DesktopAds2(Overlay& overlay, TraceFn trace, rt::Rect stage, ClockFn clock)
      : overlay_(overlay), trace_(std::move(trace)), stage_(stage), clock_(std::move(clock)) {}
  void logLevel(const std::string& level) override;
  void key(const std::string& publisherKey) override;
  void cache() override;
  void show() override;

 private:
  Overlay& overlay_;
  TraceFn trace_;
  rt::Rect stage_;
  ClockFn clock_;
};

// The rate dialog; whether the player rated lives in a small file of its own.
class DesktopPrompt : public rt::RatePrompt {
 public:
  DesktopPrompt(Overlay& overlay, TraceFn trace, rt::Rect stage, std::filesystem::path stateFile);
  void setup(const std::vector<std::string>& texts, const std::vector<int>& numbers) override;
  void launch() override;
  bool rated() override;
  void show(const std::string& title, const std::string& message) override;

 private:
  void answer(bool rated);
  Overlay& overlay_;
  TraceFn trace_;
  rt::Rect stage_;
  FileStore state_;
  std::vector<std::string> buttons_ = {"Rate Now", "Ask Me Later", "Don't ask again"};
};

// Only web links are handed to the browser; anything else is traced and dropped.
bool openableLink(const std::string& url);
// The argument vector that opens `url` (never a shell command line).
std::vector<std::string> linkCommand(const std::string& program, const std::string& url);

class DesktopLinks : public rt::Links {
 public:
  explicit DesktopLinks(TraceFn trace, std::string program = "xdg-open") : trace_(std::move(trace)), program_(std::move(program)) {}
  ~DesktopLinks() override;
  void open(const std::string& url) override;
  // Collects finished browser launchers; never waits.
  void reap();
  std::size_t running() const { return children_.size(); }

 private:
  TraceFn trace_;
  std::string program_;
  std::vector<pid_t> children_;
};

class DesktopApp : public rt::AppServices {
 public:
  explicit DesktopApp(TraceFn trace) : trace_(std::move(trace)) {}
  void keepAwake() override;
  void stage(const std::vector<std::string>& settings) override;
  void exit() override { exitRequested = true; }
  std::string cpuArchitecture() override;
  // The window's own ways to keep the screen on.
  std::function<void()> onKeepAwake;
  bool exitRequested = false;

 private:
  TraceFn trace_;
};

// The processor family as the game asks for it: "x86", "ARM", or the machine's own name.
std::string architectureOf(const std::string& machine);

}  // namespace platform
