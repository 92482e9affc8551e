// Scene entry, the start operation and zoom sets.
#include "fixture.hpp"

namespace fw_test {
namespace {

// Splits the start into what happens once per game (play timer, slot homes) and what a later scene
// entry may repeat. The two re-entries must leave the timer, the inventory and the homes as they
// were.
TEST_F(Framework, FirstStartSetsUpTheStripAndTheTimerOnceOnly) {
  EXPECT_EQ(calls(), "startPlayTimer(2)");
  EXPECT_EQ(get("@bgClip.gamestart"), "true");
  EXPECT_EQ(get("bgClip.nhit visible") + get("bgClip.phit visible"), "truetrue");
  // Both page buttons start dimmed, with their blockers nhit and phit shown over them.
  EXPECT_EQ(get("bgClip.next_inv alpha") + " " + get("bgClip.prev_inv alpha"), "0.58 0.58");
  EXPECT_EQ(level().xpos[1], 150);
  // Homes are 110 apart from 150 on, so slot k stands at 150 + (k - 1) * 110 and slot 30 at 3340.
  EXPECT_EQ(level().xpos[30], 150 + 29 * 110);
  EXPECT_EQ(get("bgClip.storagedevice.stobj5 tappable"), "false");
  give({11, 12});
  // Two items need no second page, so the blocker still takes the tap meant for the button.
  EXPECT_EQ(reply("tap bgClip.next_inv"), "error covered by cont_mc.#1.nhit");
  level().goScene("bg2");
  run("wait 0");
  level().goScene("bg1");
  run("wait 0");
  EXPECT_EQ(calls(), "") << "later entries never restart the play timer";
  EXPECT_EQ(run("inventory"), "11 12");
  EXPECT_EQ(level().xpos[1], 150) << "homes are taken once";
  // Three seconds count as three, so the timer from the first start is still running after the
  // scene changes.
  run("wait 3000");
  EXPECT_EQ(shell().timeCount(2), 3);
}

TEST_F(Framework, EntryHidesTheBlockersZeroMsLaterButLeavesAnOpenPanelOpen) {
  give({1});
  run("tap bgClip.storagedevice.stobj1\nwait 500");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible") + get("ophide visible"), "truetrue");
  // Shown by hand so that its hiding can be seen. Right after goScene it is still visible; only
  // the zero-delay step takes it away.
  level().setShown("stop_mc", true);
  level().goScene("bg2");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  run("wait 0");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible") + get("ophide visible"), "falsefalse");
  // Entry hides the blockers but does not close the panel: it stays at its open place, x 637, with
  // its flag true.
  EXPECT_EQ(get("bgClip.panel1 x") + " " + get("@bgClip.panelvar1"), "637 true");
}

TEST_F(Framework, LevelsThatKeepTheirBlockerAcrossEntriesHideItOnTheFirstOnly) {
  // The setting is changed before start(), so that the first entry of the new run already goes by
  // it. Only stop_mc depends on it; the panel blocker is hidden on every entry either way.
  variant().hideStopOnEveryEntry = false;
  start();
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  level().setShown("stop_mc", true);
  level().goScene("bg2");
  run("wait 0");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
}

// A hit area, the point of the picture that must end up at the view centre, and the scale the zoom
// uses.
struct ZoomCase {
  int hit;
  double hx, hy, factor;
};
void PrintTo(const ZoomCase& c, std::ostream* os) {
  *os << "hit" << c.hit << " at (" << c.hx << ", " << c.hy << ") times " << c.factor;
}

class ZoomIn : public Framework, public ::testing::WithParamInterface<ZoomCase> {};

// Checks the zoom at the last millisecond before its end and at the end itself, then the way back
// in the same manner. In between the blocker is up, all the hit areas are hidden and the back
// button cannot be tapped.
TEST_P(ZoomIn, PutsTheAreaAtTheViewCentreBehindTheBlockerForOneSecond) {
  auto c = GetParam();
  std::string hit = "bgClip.hit" + std::to_string(c.hit);
  run("tap " + hit);
  EXPECT_EQ(get("@bgClip.zhbg1"), std::to_string(c.hit));
  EXPECT_EQ(get("@bgClip.numm"), rt::formatNumber(c.factor));
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(get("bgClip.hit" + std::to_string(k) + " visible"), "false");
  run("wait 999");
  EXPECT_EQ(get("bgClip.stop_mc visible") + get("bgClip.back_btn visible"), "truefalse");
  EXPECT_EQ(reply("tap bgClip.back_btn"), "error not tappable");
  run("wait 1");
  EXPECT_EQ(get("bgClip.stop_mc visible") + get("bgClip.back_btn visible"), "falsetrue");
  // The view centre is (573.5, 329.5). A picture point p lands at position + factor * p, so the
  // position is the centre minus factor * p. For hit1 that is 573.5 - 3 * 900 = -2126.5 and 329.5
  // - 3 * 50 = 179.5.
  EXPECT_EQ(get("bgClip.baseImage x"), rt::formatNumber(573.5 - c.factor * c.hx));
  EXPECT_EQ(get("bgClip.baseImage y"), rt::formatNumber(329.5 - c.factor * c.hy));
  EXPECT_EQ(get("bgClip.baseImage scaleX") + " " + get("bgClip.baseImage scaleY"),
            rt::formatNumber(c.factor) + " " + rt::formatNumber(c.factor));
  // Back: 0.5 s to (0, 0) at the entry scale, then every hit area again.
  run("tap bgClip.back_btn");
  EXPECT_EQ(get("bgClip.back_btn visible"), "false");
  run("wait 499");
  EXPECT_EQ(get("bgClip.hit1 visible"), "false");
  run("wait 1");
  // The three values run together: x 0, y 0, scale 1.
  EXPECT_EQ(get("bgClip.baseImage x") + get("bgClip.baseImage y") + get("bgClip.baseImage scaleX"), "001");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(get("bgClip.hit" + std::to_string(k) + " visible"), "true");
}

INSTANTIATE_TEST_SUITE_P(Zoom, ZoomIn,
                         ::testing::Values(ZoomCase{1, 900, 50, 3}, ZoomCase{2, 1000, 50, 5},
                                           ZoomCase{3, 1100, 400, 8}),
                         [](const auto& i) { return "hit" + std::to_string(i.param.hit); });

TEST_F(Framework, CentreFunctionLeavesTheClipAsItWas) {
  auto pic = level().baseImage();
  // The clip is scaled beforehand to show that the result does not build on its present scale: the
  // width must be 1147 * 4, not 1147 * 2 * 4, and the scale must still be 2 afterwards.
  pic->scaleX = 2;
  auto t = framework::LevelScene::centerOn(*pic, framework::LevelScene::Point{100, 10}, 4);
  EXPECT_EQ(t.x, 573.5 - 400);
  EXPECT_EQ(t.y, 329.5 - 40);
  EXPECT_EQ(t.width, 1147 * 4);
  EXPECT_EQ(t.height, 540 * 4);
  // Without a point the target is the unzoomed picture: origin 0 and its plain width, even though
  // the clip is at scale 2.
  auto none = framework::LevelScene::centerOn(*pic, std::nullopt);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.width, 1147);
  EXPECT_EQ(pic->scaleX, 2);
  pic->scaleX = 1;
}

TEST_F(Framework, BackDuringTheZoomInCancelsTheStepThatWouldShowTheButton) {
  run("tap bgClip.hit1\nwait 300");
  // Called directly, because the back button is still hidden at this moment. The wait then runs
  // past both the zoom-out's end and the moment at which the zoom-in would have shown the button.
  level().zoomBack(level().bg1);
  run("wait 1000");
  EXPECT_EQ(get("bgClip.back_btn visible"), "false");
}

// The end of a zoom-out shows the hit areas again but then applies the level's flags, so with
// open5 set area 2 stays hidden while 1 and 3 return.
TEST_F(Framework, ZoomOutCompletionHidesWhatTheFlagsKeepHidden) {
  run("set @bgClip.open5 true\ntap bgClip.hit1\nwait 1000\ntap bgClip.back_btn\nwait 500");
  EXPECT_EQ(get("bgClip.hit1 visible") + get("bgClip.hit2 visible") + get("bgClip.hit3 visible"), "truefalsetrue");
}

TEST_F(Framework, ScriptedZoomOutShowsTheBlockerForItsTweenOnly) {
  run("tap bgClip.hit2\nwait 1000");
  EXPECT_EQ(get("@bgClip.cl1"), "true") << "the level's own step of a zoom onto area 2";
  // The scripted way back puts the blocker up for the 500 ms of the tween and hides the back
  // button at once.
  level().backfunction1();
  EXPECT_EQ(get("bgClip.back_btn visible") + get("bgClip.stop_mc visible"), "falsetrue");
  run("wait 499");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  run("wait 1");
  EXPECT_EQ(get("bgClip.stop_mc visible") + get("bgClip.hit2 visible"), "falsetrue");
  EXPECT_EQ(get("bgClip.baseImage scaleX"), "1");
}

// On bg2 one button does two jobs, chosen by myback. While it is true a tap zooms out and the
// scene stays bg2; once the zoom-out has ended and the flag is false, the next tap leaves for bg1.
TEST_F(Framework, ABackButtonThatLeavesGoesBackUnzoomedAndOnlyZoomsOutWhenZoomed) {
  level().goScene("bg2");
  run("wait 0");
  EXPECT_EQ(get("bgClip.vback_btn visible"), "true");
  run("tap bgClip.hit1");
  EXPECT_EQ(get("@bgClip.myback") + get("bgClip.vback_btn visible"), "truefalse");
  run("wait 1000\ntap bgClip.vback_btn");
  EXPECT_EQ(run("scene"), "bg2");
  run("wait 500");
  EXPECT_EQ(get("@bgClip.myback") + get("bgClip.vback_btn visible") + get("bgClip.hit1 visible"),
            "falsetruetrue");
  run("tap bgClip.vback_btn");
  EXPECT_EQ(run("scene"), "bg1");
}

TEST_F(Framework, ATapOnAnAreaWhoseNameCarriesNoNumberOfTheSetIsIgnored) {
  auto hit = level().find("hit1");
  // Out of range (9, 0), a leading zero, no digits and a sign: none may start a zoom, so neither
  // the index nor the blocker changes.
  for (const char* name : {"hit9", "hit0", "hit01", "hitx", "hit", "hit-1"}) {
    hit->setName(name);
    // The event is built by hand and passed straight to zoomIn, which reads the number from the
    // name of the clip in it.
    rt::Event e{rt::EventType::MouseDown, hit, hit, 0, 0, {}, false};
    level().zoomIn(level().bg1, e);
    EXPECT_EQ(get("@bgClip.zhbg1"), "0") << name;
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false") << name;
  }
  // The name goes back first, since the checks below look the clip up as hit1 again.
  hit->setName("hit1");
  // Area 2 has a valid number but no second entry in the factors, so its tap must be ignored as
  // well and leave the areas shown.
  level().bg1.factors = {3};  // hit areas 2 and 3 now have no factor
  run("tap bgClip.hit2");
  EXPECT_EQ(get("@bgClip.zhbg1"), "0");
  EXPECT_EQ(get("bgClip.hit1 visible"), "true");
}

// ---- the settings a scene's set departs from the plain mechanism with ----

struct BackCase {
  const char* name;
  bool staysShown;
  const char* during;  // the back button's visibility during the 1000 ms of the zoom-in
};
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.name;
}

class BackThroughZoomIn : public Framework, public ::testing::WithParamInterface<BackCase> {};

// The setting only decides whether the button is seen during the zoom-in. In both cases it cannot
// be used until the zoom ends, and it then zooms out without leaving bg2.
TEST_P(BackThroughZoomIn, FollowsTheSetsSetting) {
  auto c = GetParam();
  level().bg2.backStaysShown = c.staysShown;
  level().goScene("bg2");
  run("wait 0\ntap bgClip.hit1");
  EXPECT_EQ(get("bgClip.vback_btn visible"), c.during);
  if (c.staysShown) {
    EXPECT_EQ(reply("tap bgClip.vback_btn"), "error covered by cont_mc.#1.stop_mc")
        << "the blocker stands above the back button";
  }
  run("wait 1000");
  EXPECT_EQ(get("bgClip.vback_btn visible") + get("bgClip.stop_mc visible"), "truefalse");
  run("tap bgClip.vback_btn\nwait 500");
  EXPECT_EQ(run("scene") + get("bgClip.vback_btn visible"), "bg2true");
}

INSTANTIATE_TEST_SUITE_P(Zoom, BackThroughZoomIn,
                         ::testing::Values(BackCase{"hidden", false, "false"},
                                           BackCase{"staysShown", true, "true"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Framework, TheShownStepRunsAfterTheBackButtonWithTheHitIndex) {
  std::vector<std::string> seen;
  // Recording the button's visibility with the index proves the order: "3true" means the button
  // was already shown when the step ran for hit3.
  level().bg1.onShown = [&](int n) { seen.push_back(std::to_string(n) + get("bgClip.back_btn visible")); };
  run("tap bgClip.hit3\nwait 999");
  EXPECT_TRUE(seen.empty());
  run("wait 1");
  EXPECT_EQ(seen, std::vector<std::string>{"3true"});
}

TEST_F(Framework, TheBacksOwnStepsComeFirstAndSeeWhetherItZoomsOutOrLeaves) {
  std::vector<std::string> seen;
  // Notes scene and flag at the moment of the step. The first tap gives "bg2true", before the flag
  // is cleared; the second gives "bg2false", before the scene changes to bg1.
  level().bg2.beforeBack = [&] { seen.push_back(run("scene") + get("@bgClip.myback")); };
  level().goScene("bg2");
  run("wait 0\ntap bgClip.hit1\nwait 1000\ntap bgClip.vback_btn\nwait 500\ntap bgClip.vback_btn");
  EXPECT_EQ(seen, (std::vector<std::string>{"bg2true", "bg2false"}));
  EXPECT_EQ(run("scene"), "bg1");
}

TEST_F(Framework, EntryClearsTheZoomedFlagOnlyWhereTheSetSaysSo) {
  for (bool reset : {false, true}) {
    level().bg2.resetZoomedOnEntry = reset;
    level().goScene("bg2");
    run("wait 0\ntap bgClip.hit1\nwait 1000");
    // Leaving by goScene instead of the back button skips the zoom-out, so the flag is still set
    // when bg2 is entered again.
    level().goScene("bg1");
    level().goScene("bg2");
    run("wait 0");
    EXPECT_EQ(get("@bgClip.myback"), reset ? "false" : "true") << reset;
    // The round without the reset ends with the set still zoomed, so it is cleared by hand before
    // the next.
    level().bg2.zoomed = false;
  }
}

// Each style changes one thing about the plain scripted zoom-out: the back button stays, the
// blocker stays after the end, or a step runs at the end.
TEST_F(Framework, ScriptedZoomOutStyles) {
  struct Case {
    const char* name;
    framework::ZoomOutStyle style;
    const char* backAfterCall, *stopAtEnd;
  };
  std::string atEnd;
  framework::ZoomOutStyle leaveBack;
  leaveBack.hideBack = false;
  framework::ZoomOutStyle keepStop;
  keepStop.keepStop = true;
  framework::ZoomOutStyle withStep;
  // Writes to the local string by reference, which is why the loop empties it before each case.
  withStep.atEnd = [&] { atEnd = get("bgClip.stop_mc visible") + get("bgClip.hit1 visible"); };
  for (const Case& c : {Case{"plain", {}, "false", "false"}, Case{"leaveBack", leaveBack, "true", "false"},
                        Case{"keepStop", keepStop, "false", "true"}, Case{"atEnd", withStep, "false", "false"}}) {
    SCOPED_TRACE(c.name);
    start();
    atEnd.clear();
    run("tap bgClip.hit1\nwait 1000");
    level().zoomOut(level().bg1, c.style);
    // The blocker is up during the tween in every style; only the back button's state differs
    // here.
    EXPECT_EQ(get("bgClip.back_btn visible") + get("bgClip.stop_mc visible"), std::string(c.backAfterCall) + "true");
    run("wait 500");
    EXPECT_EQ(get("bgClip.stop_mc visible") + get("bgClip.hit1 visible"), std::string(c.stopAtEnd) + "true");
    EXPECT_EQ(get("bgClip.baseImage scaleX"), "1");
    if (c.style.atEnd) {
      EXPECT_EQ(atEnd, "truefalse") << "before the blocker goes and the areas come back";
    }
  }
}

TEST_F(Framework, DelayedZoomStepsActOnNothingOfASceneEnteredMeanwhile) {
  bool stepRan = false;
  level().bg1.onShown = [&](int) { stepRan = true; };
  run("tap bgClip.hit1\nwait 300");
  level().goScene("bg2");
  run("wait 0");
  // Set by hand to values the pending step would change if it acted on the new scene: the back
  // button and the area are hidden, the blocker is shown.
  level().setShown("stop_mc", true);
  level().setShown("vback_btn", false);
  level().setShown("hit1", false);
  // 300 + 700 ms is exactly when the zoom-in begun on bg1 falls due.
  run("wait 700");
  EXPECT_EQ(get("bgClip.stop_mc visible") + get("bgClip.vback_btn visible"), "falsefalse")
      << "the pending step only takes the blocker away";
  EXPECT_FALSE(stepRan);

  // Zoom-outs begun on bg1 and ended on bg2, by the back button and by script.
  for (bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "scripted" : "back button");
    start();
    run("tap bgClip.hit2\nwait 1000");
    bool ended = false;
    framework::ZoomOutStyle style;
    style.atEnd = [&] { ended = true; };
    if (scripted) level().zoomOut(level().bg1, style);
    else run("tap bgClip.back_btn");
    run("wait 200");
    level().goScene("bg2");
    run("wait 0");
    level().setShown("hit1", false);
    // 200 + 300 ms completes the 500 ms zoom-out. Its end must take the blocker away but not show
    // bg2's hit1, which was hidden by hand, nor run the style's end step.
    run("wait 300");
    EXPECT_EQ(get("bgClip.hit1 visible") + get("bgClip.stop_mc visible"), "falsefalse");
    EXPECT_FALSE(ended);
  }
}

}  // namespace
}  // namespace fw_test
