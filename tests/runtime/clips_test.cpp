// Timelines, children by frame span, creation and script order.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "tests/support/param_names.hpp"

using namespace testing_rt;
using rt::ClipPtr;

namespace {

// Symbols for World::start, without enclosing brackets. A child's "frames" is a span with both
// ends included, or a label standing for one frame; without it the child is there on every frame.
// Box has three frames so that an instance can be moved off its first and be recognised later.
const char* kSpans = R"(
  {"name": "Holder", "frames": 4, "labels": {"two": 2},
   "children": [
     {"name": "always", "symbol": "Box"},
     {"name": "early", "symbol": "Box", "frames": [1, 2]},
     {"name": "late", "symbol": "Box", "frames": [3, 4]},
     {"name": "onlyTwo", "symbol": "Box", "frames": "two"}]},
  {"name": "Box", "frames": 3, "shape": {"box": [0, 0, 10, 10]}})";

struct SpanCase {
  int from, to;
  bool always, early, late, onlyTwo;  // present after the move
  // Read only where early is true. Coming from frame 3 or 4 there was no earlier object, so the
  // one found compares unequal to null.
  bool earlyKept;                     // same object as before
};
// GoogleTest finds this by argument-dependent lookup, so it stays in SpanCase's namespace;
// failures then show the frames instead of raw bytes.
void PrintTo(const SpanCase& c, std::ostream* os) {
  *os << "frame " << c.from << " to " << c.to;
}

class FrameSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(FrameSpans, KeepRemoveOrCreate) {
  const SpanCase& c = GetParam();
  World w;
  w.start(kSpans);
  ClipPtr h = w.rt->create("Holder");
  w.doc()->addChild(h);
  h->gotoAndStop(c.from);
  ClipPtr always = h->find("always"), early = h->find("early");
  if (always) always->gotoAndStop(3);  // state that must survive when kept
  // For 2 to 4, early [1, 2] and onlyTwo end, late [3, 4] begins, and always stays on its own
  // frame 3.
  h->gotoAndStop(c.to);
  EXPECT_EQ(h->find("always") != nullptr, c.always);
  EXPECT_EQ(h->find("early") != nullptr, c.early);
  EXPECT_EQ(h->find("late") != nullptr, c.late);
  EXPECT_EQ(h->find("onlyTwo") != nullptr, c.onlyTwo);
  EXPECT_EQ(h->find("always"), always) << "a child whose span holds both frames is the same object";
  EXPECT_EQ(h->find("always")->currentFrame(), 3);
  if (c.early) {
    EXPECT_EQ(h->find("early") == early, c.earlyKept);
  }
}

INSTANTIATE_TEST_SUITE_P(Runtime, FrameSpans,
                         ::testing::Values(SpanCase{1, 2, true, true, false, true, true},
                                           SpanCase{1, 3, true, false, true, false, false},
                                           SpanCase{3, 1, true, true, false, false, false},
                                           SpanCase{2, 4, true, false, true, false, false},
                                           SpanCase{4, 2, true, true, false, true, false}),
                         [](const auto& i) {
                           // Test names must be unique and hold only letters, digits and
                           // underscores, as in from1to2; two rows with the same pair would clash.
                           return "from" + std::to_string(i.param.from) + "to" +
                                  std::to_string(i.param.to);
                         });

TEST(Frames, FreshInstanceStartsOnItsFirstFrameAndDepthOrderHolds) {
  World w;
  w.start(kSpans);
  ClipPtr h = w.rt->create("Holder");
  w.doc()->addChild(h);
  h->gotoAndStop(2);
  // Marks this instance: going to frame 3 drops it, and a reused one would come back on frame 2
  // instead of 1.
  h->find("early")->gotoAndStop(2);
  h->gotoAndStop(3);
  h->gotoAndStop(1);
  EXPECT_EQ(h->find("early")->currentFrame(), 1);
  // Drawing order follows the data, also for instances created later.
  std::vector<std::string> names;
  for (auto& k : h->children()) names.push_back(k->name());
  EXPECT_EQ(names, (std::vector<std::string>{"always", "early"}));
  h->gotoAndStop("two");
  names.clear();
  for (auto& k : h->children()) names.push_back(k->name());
  EXPECT_EQ(names, (std::vector<std::string>{"always", "early", "onlyTwo"}));
}

TEST(Frames, CreationIsChildrenFirstAndScriptsRunWhenShown) {
  World w;
  w.reg->add("Outer", [&w] { return std::make_shared<Logged>(&w.log); });
  w.reg->add("Inner", [&w] { return std::make_shared<Logged>(&w.log); });
  w.start(R"(
    {"name": "OuterSym", "class": "Outer", "frames": 2,
     "children": [{"name": "a", "symbol": "InnerSym"}, {"name": "b", "symbol": "InnerSym", "frames": 2}]},
    {"name": "InnerSym", "class": "Inner"})");
  ClipPtr o = w.rt->create("OuterSym");
  o->setName("o");
  // a has its name by the time it is constructed. The outer clip gets its own from setName() only
  // after create(), so its entry ends in an empty name. b waits for frame 2.
  EXPECT_EQ(w.log, (std::vector<std::string>{"construct a", "construct "}));
  w.log.clear();
  w.doc()->addChild(o);
  EXPECT_EQ(w.log, (std::vector<std::string>{"script a 1", "script o 1"}));
  w.log.clear();
  o->gotoAndStop(2);  // b is placed by the frame change: its script runs before the parent's
  // a logs nothing here: it was kept, and its own frame did not change.
  EXPECT_EQ(w.log, (std::vector<std::string>{"construct b", "script b 1", "script o 2"}));
  w.log.clear();
  o->gotoAndStop(2);  // the frame already shown: nothing
  EXPECT_TRUE(w.log.empty());
}

TEST(Frames, GotoInsideAScriptRunsNestedAndStopSticks) {
  World w;
  struct Chain : rt::Clip {
    std::vector<std::string>* log;
    void construct() override {
      frame(2, [this] {
        log->push_back("2 in");
        // Frame 3's script runs inside this call, so its line lands between "2 in" and "2 out",
        // and the clip ends on frame 3.
        gotoAndStop(3);
        log->push_back("2 out");
      });
      frame(3, [this] { log->push_back("3"); });
      frame(4, [this] {
        log->push_back("4");
        stop();
      });
    }
  };
  w.reg->add("Chain", [&w] {
    auto c = std::make_shared<Chain>();
    c->log = &w.log;
    return c;
  });
  w.start(R"({"name": "C", "class": "Chain", "frames": 5})");
  ClipPtr c = w.rt->create("C");
  w.doc()->addChild(c);
  c->gotoAndStop(2);
  EXPECT_EQ(w.log, (std::vector<std::string>{"2 in", "3", "2 out"}));
  EXPECT_EQ(c->currentFrame(), 3);
  w.log.clear();
  c->gotoAndPlay(4);  // its script stops it there
  // About six ticks at 30 a second, enough to carry the clip past frame 4 if stop() had not held.
  w.ms(200);
  EXPECT_EQ(c->currentFrame(), 4);
  EXPECT_FALSE(c->isPlaying());
}

TEST(Frames, PlaysOnCreationIsPerSymbolAndWrapsPastTheLastFrame) {
  World w;
  w.start(R"({"name": "Runner", "frames": 3, "plays": true}, {"name": "Still", "frames": 3})");
  ClipPtr r = w.rt->create("Runner"), s = w.rt->create("Still");
  w.ms(10);  // between ticks: a fresh clip shows frame 1
  w.doc()->addChild(r);
  w.doc()->addChild(s);
  EXPECT_EQ(r->currentFrame(), 1);
  // The earlier 10 ms plus the remaining 23.3 make one tick of 33.3 ms.
  w.ms(1000.0 / 30 - 10);  // the first tick after creation moves it on
  EXPECT_EQ(r->currentFrame(), 2);
  // Two more ticks: 2 to 3, then past the last frame back to 1.
  w.ms(2000.0 / 30);
  EXPECT_EQ(r->currentFrame(), 1);
  EXPECT_EQ(s->currentFrame(), 1);
  EXPECT_FALSE(s->isPlaying());
}

TEST(Frames, UnknownFrameOrLabelIsReportedNotFollowed) {
  World w;
  w.start(kSpans);
  ClipPtr h = w.rt->create("Holder");
  h->gotoAndStop("nowhere");
  h->gotoAndStop(9);
  // Neither the unknown label nor frame 9 of 4 moves the clip, and each leaves one error.
  EXPECT_EQ(h->currentFrame(), 1);
  EXPECT_EQ(w.rt->takeErrors().size(), 2u);
}

TEST(Lookups, ChildAbortsTheHandlerFindMayFindNothing) {
  World w;
  w.start(R"({"name": "Box", "shape": {"box": [0, 0, 100, 100]}})");
  ClipPtr b = w.rt->create("Box");
  w.doc()->addChild(b);
  bool after = false, second = false;
  b->on(rt::EventType::MouseDown, "first", [&](rt::Event&) {
    EXPECT_EQ(b->find("missing"), nullptr);
    // The failed lookup ends this handler here, so after stays false.
    b->child("missing.deeper");
    after = true;
  });
  b->on(rt::EventType::MouseDown, "second", [&](rt::Event&) { second = true; });
  w.tap(50, 50);
  EXPECT_FALSE(after);
  EXPECT_TRUE(second) << "one aborted handler does not stop the others";
  auto errs = w.rt->takeErrors();
  // One error in all, so find() on a missing name reported nothing. Asserted because errs[0] is
  // read next.
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_NE(errs[0].find("missing.deeper"), std::string::npos);
}

}  // namespace
