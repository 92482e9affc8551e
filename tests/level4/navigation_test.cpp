// Level 4's map: the back buttons zoomed and unzoomed, the passages with and without their flags,
// and a zoom that a scene change overtakes.
#include "harness.hpp"

namespace l4test {
namespace {

struct Level4Navigation : Level4Game {};

TEST_F(Level4Navigation, BackButtonsZoomOutWhenZoomedAndLeaveWhenNot) {
  struct {
    const char* scene;
    const char* button;
    int hit;
    const char* zoomedMember;  // "" for bg1's set, which has no zoomed flag
    // Whether the button shows while the zoom is still moving, or appears only when it has
    // arrived.
    bool shownDuringZoomIn;
    const char* unzoomedTo;  // "" where the button only zooms out
  } cases[] = {
      {"bg1", "sback_btn", 1, "", false, ""},
      {"bg2", "pback_btn", 5, "smyback", false, "bg1"},
      {"bg4", "back_btn", 7, "mybackk", true, "bg3"},
      {"bg6", "back_btnj", 9, "mybackkj", true, "bg5"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.scene);
    restart();
    enter(c.scene);
    std::string b = std::string("bgClip.") + c.button;
    // In bg1 there is nowhere to go back to, so its button is hidden until the scene is zoomed.
    bool plain = std::string(c.unzoomedTo).empty();
    EXPECT_EQ(get(b + " visible"), plain ? "false" : "true");
    run("tap bgClip.hit" + std::to_string(c.hit));
    // No time has passed since the tap, so this is the start of the zoom: stop_mc covers the
    // scene, and the hit area is gone so that it cannot be tapped again.
    EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
    EXPECT_EQ(get(b + " visible"), c.shownDuringZoomIn ? "true" : "false");
    EXPECT_EQ(get("bgClip.hit" + std::to_string(c.hit) + " visible"), "false");
    if (!plain) {
      EXPECT_EQ(get(std::string("@bgClip.") + c.zoomedMember), "true");
    }
    // Zooming in takes 1000 ms and zooming out 500. stop_mc must come down at the end of the
    // first, or the back button could not be reached.
    run("wait 1000");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
    EXPECT_EQ(get(b + " visible"), "true");
    run("tap " + b);
    EXPECT_EQ(get(b + " visible"), "false");
    run("wait 500");
    // The first tap was spent on zooming out, so the scene must still be the same. Only the next
    // tap, with the zoomed flag cleared, leaves it.
    EXPECT_EQ(run("scene"), c.scene);
    EXPECT_EQ(get("bgClip.hit" + std::to_string(c.hit) + " visible"), "true");
    EXPECT_EQ(get("bgClip.baseImage scaleX"), "1");
    EXPECT_EQ(get(b + " visible"), plain ? "false" : "true");
    if (plain) continue;
    EXPECT_EQ(get(std::string("@bgClip.") + c.zoomedMember), "false");
    run("tap " + b + "\nwait 0");
    EXPECT_EQ(run("scene"), c.unzoomedTo);
  }
}

TEST_F(Level4Navigation, PlainBackButtonsAndTheTentHotspotLeaveAtOnce) {
  struct {
    const char* scene;
    const char* clip;
    const char* to;
  } cases[] = {{"bg3", "vback_btn", "bg2"}, {"bg5", "vback_btns", "bg4"}, {"bg5", "hhk", "bg6"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.clip);
    restart();
    enter(c.scene);
    run(std::string("tap bgClip.") + c.clip + "\nwait 0");
    EXPECT_EQ(run("scene"), c.to);
  }
}

TEST_F(Level4Navigation, ThePassagesLeadOnOnlyWhenTheirWayIsOpen) {
  struct {
    const char* scene;
    const char* spot;
    std::function<void(level4::Level4&)> open;  // empty: always open
    const char* to;
    bool covered;  // stop_mc is shown on the way
  } cases[] = {
      {"bg1", "ride.zs1", {}, "bg2", true},
      {"bg2", "gatepass.zs1", [](auto& l) { l.open[8] = true; }, "bg3", false},
      {"bg3", "passage.zs1", {}, "bg4", true},
      {"bg4", "place29.zs1", [](auto& l) { l.use[28] = true; }, "bg5", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.spot);
    std::string spot = std::string("bgClip.baseImage.") + c.spot;
    // A passage that needs a flag is first tried without it.
    if (c.open) {
      restart();
      enter(c.scene);
      // The closed passage may refuse the tap or accept it without effect. If it accepts, 3000 ms
      // are allowed for a scene change that must not come; if it refuses, the scene is read at
      // once.
      EXPECT_EQ(reply("tap " + spot).rfind("ok", 0) == 0 ? run("wait 3000\nscene") : run("scene"),
                c.scene);
      c.open(level());
    }
    // The flags are set before the scene is entered, because its clips take their stage from the
    // flags when they are built.
    restart();
    if (c.open) c.open(level());
    enter(c.scene);
    run("tap " + spot + "\nwait 100");
    EXPECT_EQ(get("bgClip.stop_mc visible"), c.covered ? "true" : "false");
    run(std::string("until scene ") + c.to + " 3000");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  }
}

TEST_F(Level4Navigation, EveryReturnToBg1PlaysTheRideBackAndItRidesAgain) {
  run("tap bgClip.baseImage.ride.zs1\nuntil scene bg2 2000");
  EXPECT_EQ(get("@bgClip.open1"), "true");
  run("tap bgClip.pback_btn\nwait 0");
  EXPECT_EQ(run("scene"), "bg1");
  // On the return the ride does not stand at its start: it appears at frame 35 and runs until it
  // rests at frame 1. Only then can it be taken again.
  EXPECT_EQ(get("bgClip.baseImage.ride frame"), "35");
  EXPECT_EQ(get("bgClip.baseImage.ride playing"), "true");
  run("until bgClip.baseImage.ride frame 1 2000");
  EXPECT_EQ(get("bgClip.baseImage.ride playing"), "false");
  run("tap bgClip.baseImage.ride.zs1\nuntil scene bg2 2000");
}

TEST_F(Level4Navigation, AZoomOvertakenByTheGateLeavesOnlyItsBlockerToHide) {
  level().open[8] = true;
  enter("bg2");
  // Both taps come before any time passes, so the scene change to bg3 arrives while the zoom of
  // bg2 is still under way.
  run("tap bgClip.baseImage.gatepass.zs1\ntap bgClip.hit8\nuntil scene bg3 1000");
  // The zoom's blocker is carried into bg3 and goes down when the zoom's time is over. Nothing
  // else of the zoom may reach the new scene.
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  run("wait 1000");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  EXPECT_EQ(get("bgClip.vback_btn visible"), "true");
  // Back in bg2 the scene is unzoomed and its back button leaves at the first tap.
  run("tap bgClip.vback_btn\nwait 0");
  EXPECT_EQ(get("@bgClip.smyback"), "false");
  EXPECT_EQ(get("bgClip.baseImage scaleX"), "1");
  run("tap bgClip.pback_btn\nwait 0");
  EXPECT_EQ(run("scene"), "bg1");
}

TEST_F(Level4Navigation, LookingAtTheBoothPlaysItsRevealUntilItsCrankIsIn) {
  enter("bg2");
  for (int look = 0; look < 2; ++look) {
    SCOPED_TRACE(look);
    // The reveal starts when the zoom arrives, at 1000 ms, so 999 ms is the last moment before it.
    // The first look finds the clip at frame 1, the second at frame 20, where the first look left
    // it, and both then play it.
    run("tap bgClip.hit8\nwait 999");
    EXPECT_EQ(get("bgClip.baseImage.place11 frame"), look == 0 ? "1" : "20");
    run("wait 1");
    EXPECT_EQ(get("bgClip.baseImage.place11 playing"), "true");
    run("until bgClip.baseImage.place11 frame 20 1000");
    EXPECT_EQ(get("bgClip.baseImage.place11.hitstobj11 tappable"), "true");
    run("tap bgClip.pback_btn\nwait 500");
  }
  // With item 9 in place the clip runs on to frame 37, and that ends the replays.
  give({9});
  run("tap bgClip.hit8\nwait 1000\nuntil bgClip.baseImage.place11 frame 20 1000");
  use(9, "baseImage.place11.hitstobj11");
  run("until bgClip.baseImage.place11 frame 37 1000\ntap bgClip.pback_btn\nwait 500");
  // 1100 ms is past the moment at which the reveal would have started again, so a clip resting at
  // 37 shows that it did not.
  run("tap bgClip.hit8\nwait 1100");
  EXPECT_EQ(get("bgClip.baseImage.place11 frame"), "37");
  EXPECT_EQ(get("bgClip.baseImage.place11 playing"), "false");
}

TEST_F(Level4Navigation, TheClueOfPanel4IsSeenByZoomingOntoBg4sHitArea7) {
  enter("bg4");
  zoom(6);
  EXPECT_EQ(get("@bgClip.cl1"), "false");
  // The clue counts from the tap on hit area 7, without waiting for the zoom. This flag is what
  // makes the keys of panel 4 work.
  run("tap bgClip.back_btn\nwait 500\ntap bgClip.hit7");
  EXPECT_EQ(get("@bgClip.cl1"), "true");
}

}  // namespace
}  // namespace l4test
