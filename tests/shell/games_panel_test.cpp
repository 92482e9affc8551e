// The more-games panel: opening and closing, the scroll steps and their limits, the pulsing
// arrows, and the store link of every entry.
#include "harness.hpp"
#include "tests/support/param_names.hpp"

namespace shelltest {
namespace {

rt::ClipPtr clipAt(Play& p, const std::string& path) {
  auto c = p.session().resolve(path);
  EXPECT_TRUE(c) << path;
  return c;
}

void openPanel(Play& p) {
  p.ok("tap more_btn");
  p.ok("wait 700");
  EXPECT_EQ(p.value("get gamesPanel_mc y"), "364");
}

// Made anew on each visit: the list at its start with only the up arrow shown.
TEST(GamesPanel, OpensOnClickAndTheLaterMoveWins) {
  Play p;
  p.toTitle();
  EXPECT_EQ(p.value("get gamesPanel_mc y"), "1500");
  EXPECT_EQ(p.value("get gamesPanel_mc.up_mc visible"), "true");
  EXPECT_EQ(p.value("get gamesPanel_mc.down_mc visible"), "false");
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "1172");
  EXPECT_EQ(p.member("gamesPanel_mc.movePanVar"), "false");
  openPanel(p);
  EXPECT_EQ(p.value("get gamesPanel_mc x"), "573");
  p.ok("tap gamesPanel_mc.close_mc");
  p.ok("wait 700");
  EXPECT_EQ(p.value("get gamesPanel_mc y"), "1500");
  // A press on close during the opening turns it into a closing.
  p.ok("tap more_btn");
  p.ok("wait 350");
  p.ok("tap gamesPanel_mc.close_mc");
  p.ok("wait 400");
  EXPECT_NE(p.value("get gamesPanel_mc y"), "364");
  p.ok("wait 300");
  EXPECT_EQ(p.value("get gamesPanel_mc y"), "1500");
  p.ok("wait 1000");
  EXPECT_EQ(p.value("get gamesPanel_mc y"), "1500");
}

// Both arrows pulse: to 1.2 in 0.5 s, a 0.2 s pause, back in 0.5 s, a pause, again.
TEST(GamesPanel, ArrowsPulse) {
  Play p;
  p.toTitle();
  auto up = clipAt(p, "gamesPanel_mc.up_mc");
  EXPECT_LT(up->scaleX, 1.2);
  // The pulse began when the title was shown; from its first peak on:
  ASSERT_EQ(p.run("until gamesPanel_mc.up_mc scaleX 1.2 600").rfind("ok", 0), 0u);
  const double peak = p.session().runtime().nowMs();
  p.ok("wait 150");
  EXPECT_EQ(up->scaleX, 1.2);
  p.ok("wait 550");
  EXPECT_EQ(up->scaleX, 1);
  EXPECT_EQ(up->scaleY, 1);
  ASSERT_EQ(p.run("until gamesPanel_mc.up_mc scaleX 1.2 800").rfind("ok", 0), 0u);
  EXPECT_NEAR(p.session().runtime().nowMs() - peak, 1400, 34);
  EXPECT_EQ(clipAt(p, "gamesPanel_mc.down_mc")->scaleY, 1.2);
}

struct ScrollCase {
  const char* arrow;
  double y;
  double landsAt;
  bool upShown, downShown;
};
void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << c.arrow << " at " << c.y;
}

class Scroll : public ::testing::TestWithParam<ScrollCase> {};

// Both tests use the list's y at the press, before the step moves it.
TEST_P(Scroll, StepAndArrowsFollowThePositionAtThePress) {
  const ScrollCase& c = GetParam();
  Play p;
  p.toTitle();
  openPanel(p);
  auto list = clipAt(p, "gamesPanel_mc.clip_mc");
  list->y = c.y;
  clipAt(p, "gamesPanel_mc.up_mc")->visible = true;
  clipAt(p, "gamesPanel_mc.down_mc")->visible = true;
  p.ok(std::string("tap gamesPanel_mc.") + c.arrow);
  EXPECT_EQ(p.value("get gamesPanel_mc.up_mc visible"), c.upShown ? "true" : "false");
  EXPECT_EQ(p.value("get gamesPanel_mc.down_mc visible"), c.downShown ? "true" : "false");
  p.ok("wait 500");
  EXPECT_EQ(list->y, c.landsAt);
  EXPECT_EQ(p.member("gamesPanel_mc.movePanVar"), "false");
}

INSTANTIATE_TEST_SUITE_P(Limits, Scroll,
                         ::testing::Values(ScrollCase{"up_mc", -950, -1112, false, true},
                                           ScrollCase{"up_mc", -1010, -1010, false, true},
                                           ScrollCase{"up_mc", -850, -1012, true, true},
                                           ScrollCase{"down_mc", 1010, 1172, true, false},
                                           ScrollCase{"down_mc", 1040, 1040, true, false},
                                           ScrollCase{"down_mc", 990, 1152, true, true}),
                         [](const auto& tc) {
                           return testsupport::caseName(std::string(tc.param.arrow) + " at " +
                                                        testsupport::numberName(tc.param.y));
                         });

// At every stop of the list, from its start to its end and back, each entry is either wholly in
// the panel's window or wholly out of it, and three are in: no edge of a neighbour shows.
TEST(GamesPanel, EveryStopShowsWholeEntriesOnly) {
  Play p;
  p.toTitle();
  openPanel(p);
  auto panel = clipAt(p, "gamesPanel_mc");
  ASSERT_TRUE(panel->clipRect);
  double top = 0, bottom = 0, x = 0;
  panel->localToStage(0, panel->clipRect->y, x, top);
  panel->localToStage(0, panel->clipRect->y + panel->clipRect->h, x, bottom);
  for (const char* control : {"close_mc", "up_mc", "down_mc"}) {
    rt::Rect b = clipAt(p, std::string("gamesPanel_mc.") + control)->stageBounds();
    EXPECT_TRUE(b.y >= top && b.y + b.h <= bottom) << control << " is cut by the window";
  }
  auto checkStop = [&](const std::string& where) {
    int whole = 0;
    for (int n = 1; n <= 17; ++n) {
      rt::Rect b = clipAt(p, "gamesPanel_mc.clip_mc.link" + std::to_string(n))->stageBounds();
      bool in = b.y >= top && b.y + b.h <= bottom, out = b.y + b.h <= top || b.y >= bottom;
      EXPECT_TRUE(in || out) << where << ": link" << n << " is cut by the window";
      whole += in;
    }
    EXPECT_EQ(whole, 3) << where;
  };
  checkStop("start");
  for (int step = 1; step <= 14; ++step) {
    p.ok("tap gamesPanel_mc.up_mc");
    p.ok("wait 500");
    checkStop("up " + std::to_string(step));
  }
  EXPECT_EQ(p.value("get gamesPanel_mc.up_mc visible"), "false");
  for (int step = 1; step <= 14; ++step) {
    p.ok("tap gamesPanel_mc.down_mc");
    p.ok("wait 500");
    checkStop("down " + std::to_string(step));
  }
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "1172");
}

TEST(GamesPanel, SecondPressDuringAStepDoesNotMoveTheListAgain) {
  Play p;
  p.toTitle();
  openPanel(p);
  p.ok("tap gamesPanel_mc.up_mc");
  EXPECT_EQ(p.member("gamesPanel_mc.movePanVar"), "true");
  p.ok("wait 400");
  p.ok("tap gamesPanel_mc.up_mc");
  p.ok("tap gamesPanel_mc.down_mc");
  p.ok("wait 100");
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "1010");
  p.ok("wait 1000");
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "1010");
  p.ok("tap gamesPanel_mc.up_mc");
  p.ok("wait 500");
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "848");
}

// The whole list, down to its last entry and back: every entry opens its own link, the arrows
// hide at the two ends, and the list keeps its place while the screen stays.
TEST(GamesPanel, EveryEntryOpensItsOwnLink) {
  Play p;
  p.toTitle();
  openPanel(p);
  p.calls();
  int presses = 0;
  for (int n = 1; n <= 17; ++n) {
    std::string e = "gamesPanel_mc.clip_mc.link" + std::to_string(n);
    while (p.value("get " + e + " tappable") != "true" && presses < 20) {
      p.ok("tap gamesPanel_mc.up_mc");
      p.ok("wait 500");
      ++presses;
    }
    p.ok("tap " + e);
    EXPECT_EQ(p.calls(), "link(https://example.com/store/game" + std::to_string(n) + ")");
  }
  EXPECT_EQ(presses, 14);
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "-1096");
  EXPECT_EQ(p.value("get gamesPanel_mc.up_mc visible"), "false");
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc.link1 tappable"), "false");
  // Closed and opened again on the same screen: where it was left.
  p.ok("tap gamesPanel_mc.close_mc");
  p.ok("wait 700");
  openPanel(p);
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "-1096");
  for (int i = 0; i < 14; ++i) {
    p.ok("tap gamesPanel_mc.down_mc");
    p.ok("wait 500");
  }
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "1172");
  EXPECT_EQ(p.value("get gamesPanel_mc.down_mc visible"), "false");
  EXPECT_EQ(p.value("get gamesPanel_mc.up_mc visible"), "true");
}

// An entry whose name carries no number from 1 to 17 opens nothing.
TEST(GamesPanel, EntryOutsideTheListOpensNothing) {
  Play p;
  p.toTitle();
  openPanel(p);
  clipAt(p, "gamesPanel_mc.clip_mc.link2")->setName("link18");
  clipAt(p, "gamesPanel_mc.clip_mc.link3")->setName("link0");
  p.calls();
  p.ok("tap gamesPanel_mc.clip_mc.link18");
  p.ok("tap gamesPanel_mc.clip_mc.link0");
  EXPECT_EQ(p.calls(), "");
  p.ok("tap gamesPanel_mc.clip_mc.link1");
  EXPECT_EQ(p.calls(), "link(https://example.com/store/game1)");
}

// On the score page too; a new visit makes the panel anew, the list at its start.
TEST(GamesPanel, ScorePageKeepsThePlaceUntilItsNextVisit) {
  Play p;
  p.toTitle();
  p.ok("set @selectCnt 5");
  p.finishLevel(5, 1);
  p.ok("tap nextbtnn");
  openPanel(p);
  p.ok("tap gamesPanel_mc.up_mc");
  p.ok("wait 500");
  p.ok("tap gamesPanel_mc.close_mc");
  p.ok("wait 700");
  openPanel(p);
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "1010");
  EXPECT_EQ(p.value("get gamesPanel_mc.down_mc visible"), "true");
  p.ok("tap gamesPanel_mc.close_mc");
  p.ok("wait 700");
  p.ok("tap backbtnn");
  p.ok("tap nextbtnn");
  EXPECT_EQ(p.value("get gamesPanel_mc.clip_mc y"), "1172");
  EXPECT_EQ(p.value("get gamesPanel_mc.down_mc visible"), "false");
  EXPECT_EQ(p.value("get gamesPanel_mc y"), "1500");
}

}  // namespace
}  // namespace shelltest
