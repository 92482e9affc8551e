// The level strip, its pages and arrows, the congratulation and score pages, Replay.
#include "harness.hpp"

namespace shelltest {
namespace {

struct PageCase {
  int selectCnt;
  const char* x;
  const char* nextShown;
  const char* prevShown;
};
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << "selectCnt " << c.selectCnt;
}

class StripPage : public ::testing::TestWithParam<PageCase> {};

// The strip opens on the page of the highest open button; only open buttons take taps.
TEST_P(StripPage, OpensOnThePageOfTheHighestOpenButton) {
  const PageCase& c = GetParam();
  Play p;
  p.toTitle();
  p.ok("set @selectCnt " + std::to_string(c.selectCnt));
  p.ok("tap play_btn");
  EXPECT_EQ(p.value("get coml.comlevel x"), c.x);
  EXPECT_EQ(p.value("get coml.comlevel y"), "-24.9");
  EXPECT_EQ(p.value("get nextlevel visible"), c.nextShown);
  EXPECT_EQ(p.value("get prevlevel visible"), c.prevShown);
  for (int n = 1; n <= 7; ++n)
    EXPECT_EQ(p.value("get coml.comlevel.levl" + std::to_string(n) + " frame"),
              n <= c.selectCnt ? "2" : "1")
        << n;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StripPage,
    ::testing::Values(PageCase{1, "60", "false", "true"}, PageCase{2, "60", "false", "true"},
                      PageCase{3, "-1000", "true", "true"}, PageCase{4, "-1000", "true", "true"},
                      PageCase{5, "-2000", "true", "true"}, PageCase{6, "-2000", "true", "true"},
                      PageCase{7, "-3000", "true", "false"}),
    [](const auto& tc) { return "selectCnt" + std::to_string(tc.param.selectCnt); });

TEST(Strip, ShutButtonTakesNoTapAndOpenOneStartsItsLevel) {
  Play p;
  p.toStrip();
  p.ok("tap prevlevel");
  p.ok("wait 1000");
  p.ok("tap coml.comlevel.levl5");  // shut on a fresh install
  EXPECT_EQ(p.screen(), "levelpage");
  p.ok("tap nextlevel");
  p.ok("wait 1000");
  p.ok("tap coml.comlevel.levl4");
  EXPECT_EQ(p.screen(), "addlevel");
  EXPECT_EQ(p.member("lev"), "4");
  EXPECT_EQ(p.member("hfj2"), "true");
  p.ok("wait 10");
  EXPECT_EQ(p.value("get bgClip class"), "level4");
  EXPECT_EQ(p.value("get cont_mc.#1 class"), "level4");
}

// Arrows: visibility at once, the row in 1 s; a press during the slide does nothing.
TEST(Strip, ArrowsSlideOnePageAndIgnorePressesWhileSliding) {
  Play p;
  p.toStrip();  // page 2
  p.ok("tap prevlevel");
  EXPECT_EQ(p.value("get prevlevel visible"), "true");
  p.ok("wait 500");
  p.ok("tap prevlevel");
  p.ok("tap nextlevel");
  p.ok("wait 500");
  EXPECT_EQ(p.value("get coml.comlevel x"), "-2000");
  p.ok("tap prevlevel");
  EXPECT_EQ(p.value("get prevlevel visible"), "false");
  p.ok("wait 1000");
  EXPECT_EQ(p.value("get coml.comlevel x"), "-3000");
  EXPECT_EQ(p.run("tap prevlevel"), "error not tappable");
  for (const char* x : {"-2000", "-1000", "60"}) {
    p.ok("tap nextlevel");
    p.ok("wait 1000");
    EXPECT_EQ(p.value("get coml.comlevel x"), x);
  }
  EXPECT_EQ(p.value("get nextlevel visible"), "false");
  EXPECT_EQ(p.value("get coml.comlevel y"), "-24.9");
}

// A level number with no level class behind it: a trace and back to the strip, no empty screen.
TEST(Strip, LevelWithoutAClassReturnsToTheStrip) {
  Play p;
  p.toTitle();
  p.ok("set @selectCnt 7");
  p.ok("tap play_btn");
  p.ok("tap nextlevel");
  p.ok("wait 1000");
  p.ok("tap coml.comlevel.levl6");
  EXPECT_EQ(p.screen(), "addlevel");
  p.ok("wait 10");
  EXPECT_EQ(p.screen(), "levelpage");
  EXPECT_EQ(p.member("bgClip"), "(removed) ()") << "still the empty clip of the start";
  EXPECT_NE(p.lines("trace").find("no level class 'level6'"), std::string::npos);
  p.ok("until screen levelpage 0");
}

// Level 5 to the congratulation page, its Next to the score page with the totals, Back, Replay.
TEST(EndPages, CongratulationScoreBackAndReplay) {
  Play p;
  p.toTitle();
  p.ok("set @timeCount1 70");
  p.ok("set @gameScore2 1000");
  p.ok("set @timeCount6 999");  // slots 6 and 7 are not added
  p.ok("set @selectCnt 5");
  p.finishLevel(5, 5);
  EXPECT_EQ(p.member("gameScore5"), "1000000");
  EXPECT_EQ(p.saved("gameScore5"), "none");  // level 5 saves nothing
  EXPECT_EQ(p.saved("selectCnt"), "none");
  p.ok("tap nextbtnn");
  EXPECT_EQ(p.screen(), "scorepage");
  EXPECT_EQ(p.value("get totaltime_mc text"), "01:15");
  EXPECT_EQ(p.value("get totalscore_mc text"), "1001000");
  EXPECT_EQ(p.member("mint"), "01");
  EXPECT_EQ(p.member("sec"), "15");
  p.calls();
  p.ok("tap backbtnn");
  EXPECT_EQ(p.screen(), "escapepage");
  EXPECT_EQ(p.calls(), "prompt.rated()|prompt.show(Rate This App, Please rate my app!)");
  p.ok("tap nextbtnn");
  p.ok("tap Again_btn");
  EXPECT_EQ(p.screen(), "playPage");
  EXPECT_EQ(p.calls(), "sound.stopall()|sound.play(bgSound, 0, 2147483647)");
  EXPECT_EQ(p.member("selvar"), "true");
  // After Replay the strip opens on page 1 until a level is chosen, then on that level's page.
  p.ok("tap play_btn");
  EXPECT_EQ(p.value("get coml.comlevel x"), "60");
  EXPECT_EQ(p.value("get nextlevel visible"), "false");
  p.startLevel(5);
  p.ok("tap options");
  p.ok("wait 600");
  p.ok("tap optionsPanel.levelSelectBtn");
  EXPECT_EQ(p.value("get coml.comlevel x"), "-2000");
  EXPECT_EQ(p.value("get nextlevel visible"), "true");
  EXPECT_EQ(p.value("get prevlevel visible"), "true");
}

}  // namespace
}  // namespace shelltest
