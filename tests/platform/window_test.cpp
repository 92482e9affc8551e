// The window's sound, opened on a thread while the first picture is drawn.
#include "platform/sdl/window.hpp"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

struct Log {
  // calls holds what reached the device, trace what was reported. Neither has a lock, so the tests
  // read them only while the opener is held back or after it has finished.
  std::vector<std::string> calls, trace;
};

class FakeSound : public rt::Sound {
 public:
  FakeSound(Log& log, TraceFn trace) : log_(log), trace_(std::move(trace)) {}
  void play(const std::string& name, double startMs, int loops) override {
    log_.calls.push_back("play " + name + " " + std::to_string(static_cast<int>(startMs)) + " " +
                         std::to_string(loops));
    trace_("played " + name);
  }
  void stopAll() override { log_.calls.push_back("stop"); }

 private:
  Log& log_;
  TraceFn trace_;
};

// A device that opens when the test says so, reporting a line while it opens.
struct Opening {
  Log log;
  std::promise<void> go;
  // The opener writes to log and waits on go, so both are declared before sound and outlive it.
  // share() makes the captured future copyable.
  std::unique_ptr<OpeningSound> sound = std::make_unique<OpeningSound>(
      [this, ready = go.get_future().share()](TraceFn t) -> std::unique_ptr<rt::Sound> {
        ready.wait();
        t("sound: opened");
        return std::make_unique<FakeSound>(log, std::move(t));
      },
      [this](const std::string& l) { log.trace.push_back(l); });
  bool released = false;
  void release() {
    // set_value() throws on a second call, and both openNow() and the destructor come through
    // here.
    if (!released) go.set_value();
    released = true;
  }
  void openNow() {
    release();
    ASSERT_TRUE(sound->open(true));
  }
  ~Opening() {
    // Released first: an opener still waiting on go would never finish, and resetting sound would
    // hang.
    release();
    sound.reset();
  }
};

TEST(OpeningSound, WhatIsAskedBeforeTheDeviceOpensIsPlayedOnceItIs) {
  struct Case {
    const char* what;
    std::vector<std::string> asked;  // "play NAME" or "stop", before the device opens
    std::vector<std::string> played;
  };
  // A stop cancels the waiting track and is not itself passed on: "a track then stop" leaves no
  // call at all, not a lone "stop".
  const Case cases[] = {
      {"one track", {"play title"}, {"play title 250 3"}},
      {"the last of two tracks", {"play title", "play level"}, {"play level 250 3"}},
      {"a track then stop", {"play title", "stop"}, {}},
      {"stop then a track", {"stop", "play title"}, {"play title 250 3"}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Opening o;
    for (const auto& a : c.asked) {
      if (a == "stop")
        o.sound->stopAll();
      else
        o.sound->play(a.substr(5), 250, 3);
    }
    // go is not set yet, so the opener is held and open() without waiting must answer false.
    EXPECT_FALSE(o.sound->open());
    EXPECT_TRUE(o.log.calls.empty());
    EXPECT_TRUE(o.log.trace.empty()) << "the opening's report comes on the caller's thread";
    o.openNow();
    EXPECT_EQ(o.log.calls, c.played);
    ASSERT_FALSE(o.log.trace.empty());
    EXPECT_EQ(o.log.trace.front(), "sound: opened");
  }
}

TEST(OpeningSound, OnceOpenCallsAndReportsGoStraightThrough) {
  Opening o;
  o.openNow();
  o.sound->play("title", 0, 1);
  o.sound->stopAll();
  EXPECT_EQ(o.log.calls, (std::vector<std::string>{"play title 0 1", "stop"}));
  EXPECT_EQ(o.log.trace, (std::vector<std::string>{"sound: opened", "played title"}));
}

TEST(OpeningSound, ADeviceThatCannotOpenLeavesTheGameSilent) {
  Log log;
  {
    OpeningSound s(
        [](TraceFn t) -> std::unique_ptr<rt::Sound> {
          t("sound: no audio");
          return nullptr;
        },
        [&](const std::string& l) { log.trace.push_back(l); });
    s.play("title", 0, 1);
    // True means the opening is over, even when it gave no device.
    EXPECT_TRUE(s.open(true));
    s.play("title", 0, 1);
    s.stopAll();
  }
  EXPECT_EQ(log.trace, (std::vector<std::string>{"sound: no audio"}));
}

TEST(OpeningSound, LeavingBeforeTheDeviceOpensWaitsForIt) {
  auto o = std::make_unique<Opening>();
  o->sound->play("title", 0, 1);
  // Marked by hand because the late thread fulfils go; the destructor must not do it again.
  o->released = true;
  std::thread late([&o] { o->go.set_value(); });
  o->sound.reset();  // must not return while the opening thread still uses it
  late.join();
  // The title asked for before the opening still reaches the device, even as the sound is torn
  // down.
  EXPECT_EQ(o->log.calls, (std::vector<std::string>{"play title 0 1"}));
}

}  // namespace
