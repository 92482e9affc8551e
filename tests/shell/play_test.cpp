// The game screen: level creation, the options panel and the play timer through it, and what
// becomes of a level that the shell leaves behind.
#include <tuple>
#include <vector>

#include "harness.hpp"
#include "shell/face.hpp"

namespace shelltest {
namespace {

// The timer counts whole seconds from the level's first start; the panel pauses it, Close
// resumes it with a fresh second, Menu leaves it stopped and the next start continues the count.
TEST(PlayTimer, OptionsPanelPausesAndCloseResumes) {
  Play p;
  p.startLevel(1);
  p.ok("wait 3500");
  EXPECT_EQ(p.member("timeCount1"), "3");
  p.ok("tap options");
  EXPECT_EQ(p.value("get stopPanel visible"), "true");
  p.ok("wait 5000");
  EXPECT_EQ(p.member("timeCount1"), "3");
  p.ok("tap optionsPanel.closeOp");
  EXPECT_EQ(p.value("get stopPanel visible"), "false");
  p.ok("wait 999");
  EXPECT_EQ(p.member("timeCount1"), "3");
  p.ok("wait 1");
  EXPECT_EQ(p.member("timeCount1"), "4");
  EXPECT_EQ(p.value("get optionsPanel y"), "-540.15");
  // Menu: stopped; the level starts again from its first scene and its count continues.
  p.ok("tap options");
  p.ok("wait 600");
  p.ok("tap optionsPanel.menuBtn");
  p.ok("wait 10000");
  EXPECT_EQ(p.member("timeCount1"), "4");
  p.ok("tap play_btn");
  p.startLevel(1);
  EXPECT_EQ(p.member("bgClip.starts"), "1");
  p.ok("wait 2000");
  EXPECT_EQ(p.member("timeCount1"), "6");
}

// However Close is pressed, one timer counts at most: twice in a row, or after the level ended.
TEST(PlayTimer, DoubleCloseAndCloseAfterTheEndStartNoSecondTimer) {
  Play p;
  p.startLevel(2);
  p.ok("tap options");
  p.ok("wait 500");
  p.ok("tap optionsPanel.closeOp");
  p.ok("tap optionsPanel.closeOp");  // still on screen while it slides away
  p.ok("wait 10000");
  EXPECT_EQ(p.member("timeCount2"), "10");

  p.ok("tap bgClip.exit_mc");  // its opening run goes on under the panel
  p.ok("tap options");
  p.ok("wait 700");  // the end has stopped the timer and scored
  EXPECT_EQ(p.member("gameScore2"), "500000");
  p.ok("tap optionsPanel.closeOp");
  p.ok("until screen levelpage 5000");
  p.ok("wait 10000");
  EXPECT_EQ(p.member("timeCount2"), "10");
  EXPECT_EQ(p.saved("timeCount2"), "10");
}

// A start always replaces the slot's timer, so a slot started twice still counts once.
TEST(PlayTimer, StartingASlotTwiceKeepsOneTimer) {
  Play p;
  p.startLevel(3);
  auto* sh = shell::of(p.session().runtime());
  ASSERT_TRUE(sh);
  sh->startPlayTimer(3);
  sh->startPlayTimer(3);
  p.ok("wait 4000");
  EXPECT_EQ(sh->timeCount(3), 4);
  sh->stopPlayTimer(3);
  p.ok("wait 4000");
  EXPECT_EQ(sh->timeCount(3), 4);
}

struct AbandonCase {
  const char* what;
  int leaveAfterMs;    // after the exit was tapped; its last stage runs 267 ms after
  const char* button;  // of the options panel
  const char* screen;  // where the shell rests 10 s later
};
void PrintTo(const AbandonCase& c, std::ostream* os) {
  *os << c.what << ": " << c.button << " " << c.leaveAfterMs << " ms after the exit";
}

class Abandon : public ::testing::TestWithParam<AbandonCase> {};

// The level left through the panel during its exit. The panel's buttons are first within reach
// as the exit's last stage runs, so every moment here is after it: the end is kept (score, next
// level and save), only the banner and the screen change of a level no longer shown are left out.
// Leaving before that stage is the levels' and the framework's case.
TEST_P(Abandon, AnEndOnceReachedIsKeptWhateverIsLeftOfIt) {
  const AbandonCase& c = GetParam();
  Play p;
  p.startLevel(1);
  p.ok("wait 2000");
  p.ok("tap bgClip.exit_mc");
  p.ok("tap options");
  p.ok("wait " + std::to_string(c.leaveAfterMs));
  p.ok(std::string("tap optionsPanel.") + c.button);
  p.ok("wait 10000");
  EXPECT_EQ(p.screen(), c.screen);
  EXPECT_EQ(p.member("gameScore1"), "2500000") << "two seconds of play";
  EXPECT_EQ(p.saved("gameScore1"), "2500000");
  EXPECT_EQ(p.saved("timeCount1"), "2");
  EXPECT_EQ(p.saved("selectCnt"), "4");
  EXPECT_EQ(p.member("timeCount1"), "2");
  p.startLevel(1);
  EXPECT_EQ(p.value("get bgClip.levelCompleted y"), "-331") << "a new level shows no banner";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Abandon,
    ::testing::Values(AbandonCase{"atTheLastStage", 267, "menuBtn", "playPage"},
                      AbandonCase{"withinTheEndStepsDelay", 550, "menuBtn", "playPage"},
                      AbandonCase{"withinTheEndStepsDelayToTheStrip", 600, "levelSelectBtn",
                                  "levelpage"},
                      AbandonCase{"duringTheBanner", 1500, "menuBtn", "playPage"}),
    [](const auto& tc) { return std::string(tc.param.what); });

// Each tick keeps the count as minutes and seconds texts of two digits at least.
TEST(PlayTimer, TickKeepsMinutesAndSecondsTexts) {
  Play p;
  p.startLevel(3);
  EXPECT_EQ(p.member("min3") + " " + p.member("sec3"), "none none");
  for (auto [ms, min, sec] : std::vector<std::tuple<int, const char*, const char*>>{
           {1000, "00", "01"}, {64000, "01", "05"}, {5935000, "100", "00"}}) {
    p.ok("wait " + std::to_string(ms));
    EXPECT_EQ(p.member("min3") + ":" + p.member("sec3"), std::string(min) + ":" + sec);
  }
  EXPECT_EQ(p.member("timeCount3"), "6000");
  EXPECT_EQ(p.member("min1") + " " + p.member("sec4"), "none none") << "only the running slot";
}

// A new level replaces the old: the old one's pending work is void, the container holds the new.
TEST(GameScreen, NewLevelReplacesTheOld) {
  Play p;
  p.startLevel(1);
  p.ok("tap bgClip.exit_mc");
  p.ok("tap options");
  p.ok("wait 550");
  p.ok("tap optionsPanel.levelSelectBtn");
  p.startLevel(2);
  p.ok("wait 6000");
  EXPECT_EQ(p.screen(), "addlevel");
  EXPECT_EQ(p.value("get bgClip class"), "level2");
  EXPECT_EQ(p.value("get cont_mc.#1 class"), "level2");
  EXPECT_EQ(p.value("get cont_mc.#2 exists"), "false");
  EXPECT_EQ(p.member("gameScore1"), "0");
  EXPECT_EQ(p.value("get options visible"), "true");
  EXPECT_EQ(p.value("get optionsPanel y"), "-540.15");
}

// Every opening asks for an ad; the sound button follows the muted flags; Walkthrough opens the
// link of the level played; muting lasts through Menu until unmuted.
TEST(OptionsPanel, AdsSoundAndWalkthrough) {
  Play p;
  p.startLevel(3);
  p.calls();
  for (int i = 0; i < 2; ++i) {
    p.ok("tap options");
    p.ok("wait 600");
    p.ok("tap optionsPanel.closeOp");
    p.ok("wait 600");
  }
  EXPECT_EQ(p.calls(), "ad1.interstitial()|ad1.interstitial()");
  p.ok("tap options");
  p.ok("wait 600");
  EXPECT_EQ(p.value("get optionsPanel.sound frame"), "1");
  p.ok("tap optionsPanel.walk_mc");
  p.ok("tap optionsPanel.sound");
  EXPECT_EQ(p.calls(),
            "ad1.interstitial()|link(https://example.com/walkthrough/level3)|sound.stopall()");
  EXPECT_EQ(p.member("pauseSoundVar"), "true");
  EXPECT_EQ(p.member("soundVar"), "true");
  p.ok("tap optionsPanel.menuBtn");
  EXPECT_EQ(p.calls(), "sound.stopall()|sound.stopall()");  // Menu's stop, then the muted title's
  p.ok("tap play_btn");
  p.startLevel(3);
  p.ok("tap options");
  p.ok("wait 600");
  EXPECT_EQ(p.value("get optionsPanel.sound frame"), "2");
  p.calls();
  p.ok("tap optionsPanel.sound");
  EXPECT_EQ(p.calls(), "sound.play(bgSound, 0, 2147483647)");
  EXPECT_EQ(p.value("get optionsPanel.sound frame"), "1");
  EXPECT_EQ(p.member("soundVar"), "false");
}

// The shell leaves `ophide` to the level; the level's start hides it, and shown it covers options.
TEST(GameScreen, OphideBelongsToTheLevel) {
  Play p;
  p.startLevel(1);
  EXPECT_EQ(p.value("get ophide visible"), "false");
  auto& rt = p.session().runtime();
  rt.document()->find("ophide")->visible = true;
  EXPECT_EQ(p.run("tap options").rfind("error covered by ophide", 0), 0u);
  rt.document()->find("ophide")->visible = false;
  p.ok("tap options");
  EXPECT_EQ(p.value("get ophide visible"), "false");
}

}  // namespace
}  // namespace shelltest
