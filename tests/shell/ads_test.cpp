// The idle ad, the application's notices, the rate prompt and the back key's exit confirmation.
#include <sstream>

#include "harness.hpp"

namespace shelltest {
namespace {

int count(const std::string& calls, const std::string& what) {
  int n = 0;
  for (auto at = calls.find(what); at != std::string::npos; at = calls.find(what, at + 1)) ++n;
  return n;
}

TEST(IdleAd, NoneOnTheTitleAndOneAfterFortyFiveUntouchedSeconds) {
  Play p;
  p.toTitle();
  p.ok("wait 120000");
  EXPECT_EQ(count(p.calls(), "ad2.show()"), 0);
  p.ok("tap play_btn");
  p.ok("wait 44999");
  EXPECT_EQ(count(p.calls(), "ad2.show()"), 0);
  p.ok("wait 1");
  EXPECT_EQ(p.calls(), "ad2.show()");
  p.ok("wait 45000");
  EXPECT_EQ(p.calls(), "ad2.show()");
}

// A touch restarts the count, not the tick: a touch at second 44 brings the ad at second 87.
TEST(IdleAd, TouchAtFortyFourPutsTheAdAtEightySeven) {
  Play p;
  p.toStrip();
  p.ok("wait 44000");
  p.ok("tapat 5 650");
  EXPECT_EQ(p.member("adCnt"), "0");
  p.ok("wait 42999");
  EXPECT_EQ(count(p.calls(), "ad2.show()"), 0);
  p.ok("wait 1");
  EXPECT_EQ(p.calls(), "ad2.show()");
}

// Deactivation stops the music and freezes the count; activation restarts the music from its
// beginning and the count goes on. An idle ad on screen pauses the count too.
TEST(IdleAd, DeactivationAndShownAdsFreezeTheCount) {
  Play p;
  p.toStrip();
  p.ok("wait 30000");
  EXPECT_EQ(p.member("adCnt"), "10");
  p.calls();
  p.ok("deactivate");
  EXPECT_EQ(p.calls(), "sound.stopall()");
  p.ok("wait 30000");
  EXPECT_EQ(p.member("adCnt"), "10");
  p.ok("activate");
  EXPECT_EQ(p.calls(), "sound.play(bgSound, 0, 2147483647)");
  p.ok("adshown");
  p.ok("wait 30000");
  p.ok("adhidden");
  EXPECT_EQ(p.member("adCnt"), "10");
  p.ok("wait 15000");
  EXPECT_EQ(p.calls(), "ad2.show()");
}

// Muted, activation brings no music; from the congratulation page on the notices go unheard.
TEST(DeviceEvents, MutedActivationAndTheCongratulationPage) {
  Play p;
  p.startLevel(1);
  p.ok("tap options");
  p.ok("wait 600");
  p.ok("tap optionsPanel.sound");
  p.ok("tap optionsPanel.closeOp");
  p.calls();
  p.ok("deactivate");
  p.ok("activate");
  EXPECT_EQ(p.calls(), "sound.stopall()");
  EXPECT_EQ(p.member("adTimer"), "false");
  p.ok("set @selectCnt 5");
  p.ok("tap options");
  p.ok("wait 600");
  p.ok("tap optionsPanel.levelSelectBtn");
  p.finishLevel(5, 1);
  p.calls();
  p.ok("deactivate");
  p.ok("activate");
  p.ok("wait 100000");
  EXPECT_EQ(p.calls(), "");
}

TEST(DeviceEvents, OnlyAnArmDeviceRunsTheLaunchHook) {
  for (const char* arch : {"ARM", "x86_64"}) {
    Bare b(nullptr, arch);
    b.advanceMs(5000);
    ASSERT_EQ(b.rt->document()->frameLabel(), "playPage");
    b.calls();
    b.rt->activate();
    std::string calls = b.calls();
    EXPECT_EQ(count(calls, "prompt.launch()|app.keepawake()"), std::string(arch) == "ARM" ? 1 : 0)
        << arch << calls;
    EXPECT_EQ(count(calls, "sound.play"), 1) << arch;
  }
}

// The prompt shows on every entry to the congratulation page and every tap of its rate
// button, until the version is rated.
TEST(RatePrompt, EveryEntryAndTapUntilRated) {
  Play p;
  p.toTitle();
  p.ok("set @selectCnt 5");
  p.finishLevel(5, 1);
  p.calls();
  p.ok("tap nextbtnn");
  p.ok("tap backbtnn");
  EXPECT_NE(p.calls().find("prompt.rated()|prompt.show(Rate This App, Please rate my app!)"),
            std::string::npos);
  p.ok("wait 10");
  p.ok("tap rate_mc");
  p.ok("tap rate_mc");
  EXPECT_EQ(p.calls(),
            "prompt.rated()|prompt.show(Rate This App, Please rate my app!)|"
            "prompt.rated()|prompt.show(Rate This App, Please rate my app!)");
  p.ok("rated yes");
  p.ok("tap rate_mc");
  p.ok("tap nextbtnn");
  p.ok("tap backbtnn");
  EXPECT_EQ(p.calls(), "prompt.rated()|prompt.rated()");
}

// The back key shows the confirmation on any screen; "no" fades it out in 0.7 s, and a back
// key during that fade keeps it shown; "yes" silences the game and quits.
TEST(ExitConfirmation, BackNoBackDuringTheFadeAndYes) {
  Play p;
  p.ok("key back");  // on the loading screen
  EXPECT_EQ(p.value("get gamesClose_mc visible"), "true");
  EXPECT_EQ(p.value("get gamesClose_mc x"), "647");
  EXPECT_EQ(p.value("get gamesClose_mc y"), "381");
  p.toTitle();
  EXPECT_EQ(p.value("get gamesClose_mc visible"), "true");  // one panel through every frame
  p.ok("tap gamesClose_mc.no_btn");
  p.ok("wait 699");
  EXPECT_EQ(p.value("get gamesClose_mc visible"), "true");
  p.ok("wait 1");
  EXPECT_EQ(p.value("get gamesClose_mc visible"), "false");
  EXPECT_EQ(p.value("get gamesClose_mc y"), "1500");

  p.startLevel(1);
  p.ok("key back");
  p.ok("tap gamesClose_mc.no_btn");
  p.ok("wait 300");
  p.ok("key back");
  p.ok("wait 1000");
  EXPECT_EQ(p.value("get gamesClose_mc visible"), "true");
  EXPECT_EQ(p.value("get gamesClose_mc alpha"), "1");
  EXPECT_EQ(p.value("get gamesClose_mc y"), "381");
  EXPECT_EQ(p.screen(), "addlevel");
  EXPECT_EQ(p.member("timeCount1"), "1");  // the game is not paused
  p.calls();
  p.ok("tap gamesClose_mc.yes_btn");
  EXPECT_EQ(p.calls(), "sound.stopall()|app.exit()");
}

struct CoverCase {
  const char* screen;
  const char* control;  // a control of that screen that the dialog must keep from the finger
};
void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.screen;
}

class ExitCover : public ::testing::TestWithParam<CoverCase> {};

// While the dialog shows, every point of the stage belongs to it: a touch on a control below
// does nothing, and only yes and no answer. Once "no" has faded it out, the screen is the
// player's again.
TEST_P(ExitCover, TheDialogTakesEveryTapWhileItShows) {
  const CoverCase& c = GetParam();
  Play p;
  if (std::string(c.screen) == "addlevel")
    p.startLevel(1);
  else if (std::string(c.screen) == "levelpage")
    p.toStrip();
  else
    p.toTitle();
  p.ok("key back");
  p.ok("wait 200");
  auto dialog = p.session().resolve("gamesClose_mc");
  ASSERT_TRUE(dialog);
  for (double x = 0.5; x < 1147; x += 19)
    for (double y = 0.5; y < 659; y += 19) {
      auto hit = p.session().runtime().hitTest(x, y);
      ASSERT_TRUE(hit && dialog->contains(hit.get()))
          << "a touch at " << x << " " << y << " reaches " << (hit ? hit->path() : "the stage");
    }
  const std::string control = c.control;
  EXPECT_EQ(p.run("tap " + control).rfind("error covered by gamesClose_mc.", 0), 0u);
  std::istringstream b(p.value("get " + control + " bounds"));
  double x = 0, y = 0, w = 0, h = 0;
  b >> x >> y >> w >> h;
  p.calls();
  p.ok("tapat " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2));
  EXPECT_EQ(p.screen(), c.screen);
  EXPECT_EQ(p.calls(), "");
  EXPECT_EQ(p.value("get gamesClose_mc.yes_btn tappable"), "true");
  p.ok("tap gamesClose_mc.no_btn");
  EXPECT_EQ(p.value("get " + control + " tappable"), "false") << "covered through the fade";
  p.ok("wait 700");
  EXPECT_EQ(p.value("get " + control + " tappable"), "true");
}

INSTANTIATE_TEST_SUITE_P(Screens, ExitCover,
                         ::testing::Values(CoverCase{"playPage", "play_btn"},
                                           CoverCase{"levelpage", "coml.comlevel.levl4"},
                                           CoverCase{"addlevel", "options"}),
                         [](const auto& tc) { return std::string(tc.param.screen); });

// The dialog's own picture, and its question and buttons on it, are centred where the back key
// puts the panel.
TEST(ExitConfirmation, PictureCentredWhereTheBackKeyPutsIt) {
  Play p;
  p.toTitle();
  p.ok("key back");
  auto dialog = p.session().resolve("gamesClose_mc");
  ASSERT_TRUE(dialog);
  const rt::Rect& box = dialog->symbol()->shapeAt(dialog->currentFrame()).box;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  dialog->localToStage(box.x, box.y, x0, y0);
  dialog->localToStage(box.x + box.w, box.y + box.h, x1, y1);
  EXPECT_DOUBLE_EQ((x0 + x1) / 2, 647);
  EXPECT_DOUBLE_EQ((y0 + y1) / 2, 381);
  rt::Rect aru = p.session().resolve("gamesClose_mc.aru")->stageBounds();
  rt::Rect yes = p.session().resolve("gamesClose_mc.yes_btn")->stageBounds();
  rt::Rect no = p.session().resolve("gamesClose_mc.no_btn")->stageBounds();
  EXPECT_DOUBLE_EQ(aru.x + aru.w / 2, 647);
  EXPECT_DOUBLE_EQ((yes.x + no.x + no.w) / 2, 647);
  EXPECT_GE(aru.y, y0);
  EXPECT_LE(yes.y + yes.h, y1);
}

TEST(ExitConfirmation, OtherKeysDoNothing) {
  Play p;
  p.toTitle();
  p.ok("key escape");
  EXPECT_EQ(p.value("get gamesClose_mc visible"), "false");
}

}  // namespace
}  // namespace shelltest
