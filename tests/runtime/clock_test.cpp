// The virtual clock and its one ordered queue; tweens; owners.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "tests/support/param_names.hpp"

using namespace testing_rt;
using rt::ClipPtr;

namespace {

// Drives the runtime's timers and tweens by hand and checks what has happened at exact virtual
// times. Each test builds its own World, registers callbacks or tweens, and then moves time with
// ms(), which rounds to whole microseconds and calls advance(). Callbacks leave their trace in a
// log, a counter or a clip's properties, which the test then compares. start() has to come first,
// because it creates the runtime that the other calls use.
const char* kBox = R"({"name": "Box", "shape": {"box": [0, 0, 100, 100]}})";

// Delays due at the same moment run in the order they were set, so b20 comes before c20. The
// nested zero delay is due at once, yet it waits until the callback that set it has returned.
TEST(Clock, DelaysRunInDueThenSchedulingOrder) {
  World w;
  w.start(kBox);
  auto shell = w.rt->shellOwner();
  std::vector<std::string>& log = w.log;
  w.rt->setTimeout(shell, 20, [&] { log.push_back("b20"); });
  w.rt->setTimeout(shell, 10, [&] { log.push_back("a10"); });
  w.rt->setTimeout(shell, 20, [&] { log.push_back("c20"); });
  w.rt->setTimeout(shell, 0, [&] {
    log.push_back("zero");
    w.rt->setTimeout(shell, 0, [&] { log.push_back("nested zero"); });
    log.push_back("zero done");
  });
  // Stops one microsecond short of 20 ms: the zero delays and a10 have run, and both 20 ms delays
  // are still waiting.
  w.ms(19.999);
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "zero done", "nested zero", "a10"}));
  w.ms(0.001);
  EXPECT_EQ(log.back(), "c20");
  EXPECT_EQ(log.size(), 6u);
}

// tap() sends move, down and up without advancing the clock, so the delay can only run because due
// work is drained between two input events.
TEST(Clock, ZeroDelayNeverRunsInsideTheCodeThatScheduledItButBeforeTheNextInput) {
  World w;
  w.start(kBox);
  ClipPtr b = w.rt->create("Box");
  w.doc()->addChild(b);
  int ran = 0;
  b->on(rt::EventType::MouseDown, "down", [&](rt::Event&) {
    b->after(0, [&] { ++ran; });
    EXPECT_EQ(ran, 0);
  });
  b->on(rt::EventType::MouseUp, "up", [&](rt::Event&) { EXPECT_EQ(ran, 1) << "drained before the next input event"; });
  w.tap(5, 5);
  EXPECT_EQ(ran, 1);
}

TEST(Clock, HandlesArePositiveUniqueAndClearIsSafe) {
  World w;
  w.start(kBox);
  auto shell = w.rt->shellOwner();
  int fired = 0;
  rt::Handle a = w.rt->setTimeout(shell, 5, [&] { ++fired; });
  rt::Handle b = w.rt->setInterval(shell, 5, [&] { ++fired; });
  EXPECT_GT(a, 0u);
  EXPECT_NE(a, b);
  w.rt->clear(0);
  w.rt->clear(987654);
  // Both timers are due at 5 ms, which makes fired 2. The interval would add 20 more during the
  // next 100 ms if clear(b) had not stopped it.
  w.ms(5);
  w.rt->clear(a);  // finished: nothing
  w.rt->clear(b);
  w.rt->clear(b);
  w.ms(100);
  EXPECT_EQ(fired, 2);
  rt::Handle c = w.rt->setTimeout(shell, 1, [] {});
  EXPECT_GT(c, b) << "never reused";
}

TEST(Clock, IntervalFirstFiresAfterOnePeriodAndKeepsItsRhythm) {
  World w;
  w.start(kBox);
  std::vector<double> at;
  // Inside the callback nowMs() reads the time the beat was due, not the end of the step: the step
  // from 999 to 1436 ms records 1000. The last step ends at 3621, before the beat at 4000.
  w.rt->setInterval(w.rt->shellOwner(), 1000, [&] { at.push_back(w.rt->nowMs()); });
  w.ms(999);
  EXPECT_TRUE(at.empty());
  for (int i = 0; i < 6; ++i) w.ms(437);  // uneven steps must not shift the beat
  EXPECT_EQ(at, (std::vector<double>{1000, 2000, 3000}));
}

TEST(Clock, DroppedOwnerLosesEveryDelayTimerAndTween) {
  World w;
  w.start(kBox);
  auto level = w.rt->newOwner();
  ClipPtr lvl = w.rt->create("Box", level);
  level->object = lvl;
  w.doc()->addChild(lvl);
  int fired = 0;
  lvl->after(100, [&] { ++fired; });
  w.rt->setInterval(level, 50, [&] { ++fired; });
  w.rt->tween(lvl, 1, {{rt::Prop::X, 500}}, [&] { ++fired; });
  w.rt->setTimeout(w.rt->shellOwner(), 100, [&] { fired += 100; });
  // Dropped before time moves, so the delay, the interval and the tween are all still pending.
  // Only the shell's timeout survives and adds its 100.
  w.rt->dropOwner(level);
  lvl->after(10, [&] { ++fired; });  // an abandoned level schedules nothing
  w.ms(2000);
  EXPECT_EQ(fired, 100);
  EXPECT_EQ(lvl->x, 0);
}

TEST(Clock, DelayOnARemovedClipActsHarmlessly) {
  World w;
  w.start(R"({"name": "Two", "frames": 2, "shape": {"box": [0, 0, 10, 10]}})");
  ClipPtr c = w.rt->create("Two");
  w.doc()->addChild(c);
  std::weak_ptr<rt::Clip> weak = c;
  // Once the parent and the local pointer let go, this closure holds the last strong reference to
  // the clip.
  c->after(100, [c] { c->gotoAndStop(2); });
  w.doc()->removeChild(c);
  c.reset();
  ASSERT_FALSE(weak.expired()) << "the delay keeps its clip";
  w.ms(100);
  EXPECT_TRUE(weak.expired()) << "and lets go once it ran";
}

struct TweenCase {
  double seconds, at;  // seconds into the tween
  double expect;
};
void PrintTo(const TweenCase& c, std::ostream* os) {
  *os << c.at << " s into " << c.seconds << " s";
}

class TweenEase : public ::testing::TestWithParam<TweenCase> {};

// With p as the elapsed share of the duration, x is 100 + 200 * p * (2 - p): 0.1 s into 1 s gives
// 100 + 200 * 0.19 = 138, and half way gives 250. After the end x stays at 300.
TEST_P(TweenEase, QuadraticEaseOutLandsExactly) {
  const auto& c = GetParam();
  World w;
  w.start(kBox);
  ClipPtr b = w.rt->create("Box");
  w.doc()->addChild(b);
  // Set before tween(), which takes the clip's current value as its starting point.
  b->x = 100;
  w.rt->tween(b, c.seconds, {{rt::Prop::X, 300}});
  w.ms(c.at * 1000);
  EXPECT_NEAR(b->x, c.expect, 1e-9);
}

// Values are sampled on frame ticks (every 1000/30 ms); the end is exact, between ticks too.
INSTANTIATE_TEST_SUITE_P(Runtime, TweenEase,
                         ::testing::Values(TweenCase{1, 0.1, 100 + 200 * (0.1 * 1.9)}, TweenCase{1, 0.5, 100 + 200 * 0.75},
                                           TweenCase{0.25, 0.25, 300}, TweenCase{0.01, 0.02, 300}, TweenCase{1, 5, 300},
                                           TweenCase{0, 0, 300}),
                         [](const auto& i) {
                           // GoogleTest needs a unique name for each case, so a new row must
                           // differ in its time or its duration.
                           return testsupport::numberName(i.param.at) + "sOf" +
                                  testsupport::numberName(i.param.seconds) + "s";
                         });

TEST(Tweens, CompletionRunsAtStartPlusDurationAndTheLaterMoveWins) {
  World w;
  w.start(kBox);
  ClipPtr b = w.rt->create("Box");
  w.doc()->addChild(b);
  double doneAt = -1;
  bool firstDone = false;
  // Starts the tweens off zero, so that 305 below proves start plus duration; it also falls
  // between two frame ticks.
  w.ms(5);
  w.rt->tween(b, 1, {{rt::Prop::X, 100}, {rt::Prop::Y, 50}}, [&] { firstDone = true; });
  w.rt->tween(b, 0.3, {{rt::Prop::Alpha, 0}}, [&] { doneAt = w.rt->nowMs(); });
  w.ms(200);
  w.rt->tween(b, 0.5, {{rt::Prop::X, -40}});  // takes x from the first tween; y goes on
  b->y = 7;                                 // a direct set does not stop the tween
  w.ms(2000);
  EXPECT_EQ(doneAt, 305);
  EXPECT_EQ(b->x, -40);
  EXPECT_EQ(b->y, 50);
  EXPECT_EQ(b->alpha, 0);
  EXPECT_TRUE(firstDone) << "it still had y to move";
  bool gone = false;
  w.rt->tween(b, 1, {{rt::Prop::X, 10}}, [&] { gone = true; });
  w.rt->tween(b, 1, {{rt::Prop::X, 20}});
  w.ms(1500);
  EXPECT_FALSE(gone) << "a tween with nothing left to move never completes";
  EXPECT_EQ(b->x, 20);
}

TEST(Tweens, PulseGoesThereAndBackUntilStopped) {
  World w;
  w.start(kBox);
  ClipPtr b = w.rt->create("Box");
  w.doc()->addChild(b);
  b->x = 10;
  // Each leg takes 0.5 s and is followed by a pause of 0.25 s: x reaches 30 at 500 ms, is back at
  // 10 by 1250 and at 30 again by 2000.
  rt::Handle p = w.rt->pulse(b, 0.5, 0.25, {{rt::Prop::X, 30}});
  w.ms(500);
  EXPECT_EQ(b->x, 30);
  w.ms(250 + 500);
  EXPECT_EQ(b->x, 10);
  w.ms(250 + 500);
  EXPECT_EQ(b->x, 30);
  w.rt->stopTween(p);
  w.ms(2000);
  EXPECT_EQ(b->x, 30);
  EXPECT_FALSE(w.rt->tweening(b.get()));
}

}  // namespace
