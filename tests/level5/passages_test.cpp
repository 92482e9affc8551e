// Level 5's ways between scenes with and without their flags, the boathouse door that leads to
// the last scene only with the crowbar at hand, the blockers over the back buttons, and delayed
// effects that never reach a clip of the same name in another scene.
#include <functional>

#include "harness.hpp"

namespace l5test {
namespace {

struct Level5Passages : Level5Game {};

// Runs each way twice, without and with its flag, except the one that has no flag. Without it, the
// spot must be missing and a tap on the clip must lead nowhere; with it, the spot must lead on and
// both covers must be gone on arrival.
TEST_F(Level5Passages, DoorsAndPassagesLeadOnlyOnceTheirFlagIsSet) {
  struct {
    const char* from;
    const char* clip;                           // in the scene picture
    const char* spot;                           // its step spot
    int hit;                                    // the hit area that shows it; 0: tapped unzoomed
    std::function<void(level5::Level5&)> flag;  // empty: always live
    // Frame the clip rests on when the scene is entered without and with the flag; equal where
    // there is no flag.
    int shutFrame, openFrame;
    const char* to;
  } cases[] = {
      {"bg1", "passage", "zs1", 0, {}, 1, 1, "bg2"},
      {"bg2", "door1", "zs1", 0, [](auto& l) { l.open[12] = true; }, 1, 2, "bg3"},
      {"bg2", "door2", "zs1", 0, [](auto& l) { l.open[13] = true; }, 1, 2, "bg4"},
      {"bg2", "door3", "zs1", 0, [](auto& l) { l.open[18] = true; }, 1, 2, "bg5"},
      {"bg5", "place25", "zss1", 2, [](auto& l) { l.use[25] = true; }, 1, 2, "bg7"},
      {"bg5", "fdoor", "zs1", 0, [](auto& l) { l.open[24] = true; }, 1, 22, "bg6"},
  };
  for (auto& c : cases) {
    for (bool set : {false, true}) {
      if (!set && !c.flag) continue;
      SCOPED_TRACE(std::string(c.clip) + (set ? " with its flag" : " without its flag"));
      restart();
      // The boathouse door asks for the crowbar besides its flag. Handing it out in every case
      // keeps the flag the one thing that varies.
      give({10});
      if (set && c.flag) c.flag(level());
      enter(c.from);
      if (c.hit) zoom(c.hit);
      std::string clip = "bgClip.baseImage." + std::string(c.clip);
      EXPECT_EQ(get(clip + " frame"), std::to_string(set ? c.openFrame : c.shutFrame));
      // Reads as (set || !c.flag) ? "true" : "false": the spot is there if the flag was set or
      // none is needed.
      EXPECT_EQ(get(clip + "." + c.spot + " exists"), set || !c.flag ? "true" : "false");
      if (!set) {
        reply("tap " + clip);  // shut, or under its hit area: either way nothing leads on
        // As long as the limit a working way is given below, so a slow scene change would not pass
        // for a shut door.
        run("wait 2000");
        EXPECT_EQ(level().currentLabel(), c.from);
        continue;
      }
      run("tap " + clip + "." + c.spot + "\nuntil scene " + c.to + " 2000\nwait 0");
      EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
      EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
    }
  }
}

// The back button stays visible during the walk, so it is the cover that has to keep it from being
// tapped.
TEST_F(Level5Passages, AWalkThroughADoorIsCoveredAboveTheBackButton) {
  level().open[12] = true;
  enter("bg2");
  run("tap bgClip.baseImage.door1.zs1\nuntil bgClip.stop_mc visible true 200");
  EXPECT_EQ(get("bgClip.pback_btn visible"), "true");
  EXPECT_EQ(get("bgClip.pback_btn tappable"), "false");
  run("until scene bg3 1000\nwait 0");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
}

// Follows the first use from tap to arrival, then visits both scenes again to show that the gap is
// closed and the booths rest where their run ended.
TEST_F(Level5Passages, TheGapOfTheBackYardLeadsToTheHubOnceAndOpensTheBooths) {
  enter("bg4");
  run("tap bgClip.baseImage.passage.zs1");
  EXPECT_EQ(get("@bgClip.open20"), "true");
  run("until bgClip.panel_stop_mc visible true 100");
  EXPECT_EQ(get("bgClip.back_btn tappable"), "false");
  run("until scene bg2 1000\nwait 0");
  // On this first arrival both booths start to play; on the later visit they stand at frame 16
  // without playing.
  EXPECT_EQ(get("bgClip.baseImage.place22 playing"), "true");
  EXPECT_EQ(get("bgClip.baseImage.place23 playing"), "true");
  run("until bgClip.baseImage.place23 frame 16 1000");
  EXPECT_EQ(get("bgClip.baseImage.place22 frame"), "16");
  // Once used, the gap leads nowhere, and the booths open no more.
  enter("bg4");
  EXPECT_EQ(get("bgClip.baseImage.passage frame"), "21");
  EXPECT_EQ(get("bgClip.baseImage.passage.zs1 exists"), "false");
  enter("bg2");
  EXPECT_EQ(get("bgClip.baseImage.place22 frame"), "16");
  EXPECT_EQ(get("bgClip.baseImage.place23 playing"), "false");
}

// The door's own flag is set in each case, so just the crowbar decides. The third case matters
// most: item 10 has been given but is hidden while lent, and that must count as not at hand.
TEST_F(Level5Passages, TheBoathouseDoorLeadsOnlyWithTheCrowbarAtHand) {
  struct {
    const char* what;
    std::function<void(Level5Passages&)> setup;
    bool leads;
  } cases[] = {
      {"without the crowbar", [](auto& t) { t.give({11}); }, false},
      {"with the crowbar",
       [](auto& t) {
         t.give({11, 10});
       },
       true},
      {"with the crowbar lent to the loose board",
       [](auto& t) {
         t.give({10});
         t.level().hideObject(10);
         t.level().use[5] = true;
       },
       false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    level().open[24] = true;
    c.setup(*this);
    enter("bg5");
    // No time passes here apart from the wait of 0, so a door that leads must change the scene at
    // once.
    run("tap bgClip.baseImage.fdoor.zs1\nwait 0");
    EXPECT_EQ(level().currentLabel(), c.leads ? "bg6" : "bg5");
  }
}

// The flag is set with the tap, while the door itself starts to move 500 ms later. A second tap on
// the winch must neither move the door from frame 22 nor bring the cover back.
TEST_F(Level5Passages, TheWinchOpensTheBoathouseDoorOnce) {
  level().use[26] = true;
  enter("bg5");
  zoom(4);
  run("tap bgClip.baseImage.place26.zs1");
  EXPECT_EQ(get("@bgClip.open24"), "true");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  run("wait 500");
  EXPECT_EQ(get("bgClip.baseImage.fdoor playing"), "true");
  EXPECT_EQ(get("bgClip.vback_btns visible"), "true");
  run("until bgClip.baseImage.fdoor frame 22 1000");
  zoom(4);
  run("tap bgClip.baseImage.place26.zs1\nwait 500");
  EXPECT_EQ(get("bgClip.baseImage.fdoor frame"), "22");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
}

// Uses sx as a marker: 0.5 survives the entry into bg7, and the return to bg5 sets it to 1 again.
TEST_F(Level5Passages, ThePuzzleScreenRunsNoStartAndItsBackButtonReturnsAtAnyTime) {
  level().use[25] = true;
  enter("bg5");
  zoom(2);
  level().sx = 0.5;
  run("tap bgClip.baseImage.place25.zss1\nuntil scene bg7 0\nwait 0");
  EXPECT_EQ(get("@bgClip.sx"), "0.5");
  run("tap bgClip.back_btnx\nuntil scene bg5 0\nwait 0");
  EXPECT_EQ(get("@bgClip.sx"), "1");
  level().open[3] = true;
  // The detour is needed because enter() leaves a scene that is already shown as it is, so bg5
  // would not pick up the new flag.
  enter("bg6");
  enter("bg5");
  EXPECT_EQ(get("bgClip.baseImage.place25.zss1 visible"), "false");
}

// Zooms on each hit area in turn and comes back. The same button first undoes the zoom, with the
// scene unchanged, and leads to another scene only when tapped unzoomed.
TEST_F(Level5Passages, EveryScenesZoomSetZoomsAndReturns) {
  struct {
    const char* scene;
    const char* back;
    int hits;
    // Expected zoom for hit areas 1 to hits, read with n - 1; hit area 13 of bg2 has 3.5. The
    // array is sized for bg2's fifteen, and shorter lists are filled up with zeros that the loop
    // does not reach.
    double factors[15];
    // Name of the level variable that holds the zoom factor; each scene has its own.
    const char* factor;
    const char* unzoomedBackLeadsTo;  // nullptr: the back button is hidden unzoomed
  } cases[] = {
      {"bg1", "sback_btn", 3, {4, 5, 5}, "snumm", nullptr},
      {"bg2", "pback_btn", 15, {6, 3, 7, 6, 6, 6, 6, 6, 6, 10, 6, 8, 3.5, 5, 10}, "pnumm", "bg1"},
      {"bg3", "vback_btn", 4, {4, 5, 6, 6}, "pknumm", "bg2"},
      {"bg4", "back_btn", 2, {5, 3}, "numm", "bg2"},
      {"bg5", "vback_btns", 5, {10, 8, 5, 6, 5}, "pnummp", "bg2"},
      {"bg6", "back_btnj", 8, {8, 10, 8, 8, 8, 8, 8, 6}, "nummj", nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.scene);
    restart();
    enter(c.scene);
    std::string back = std::string("bgClip.") + c.back;
    for (int n = 1; n <= c.hits; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(get(back + " visible"), c.unzoomedBackLeadsTo ? "true" : "false");
      run("tap bgClip.hit" + std::to_string(n));
      // bg4 keeps its back button through the zoom-in; the others show it once zoomed.
      EXPECT_EQ(get(back + " visible"), std::string(c.scene) == "bg4" ? "true" : "false");
      EXPECT_EQ(get(back + " tappable"), "false");
      // The zoom-in takes up to 1000 ms, and the button must not react before it is over.
      run("wait 1000");
      EXPECT_EQ(get("@bgClip." + std::string(c.factor)), rt::formatNumber(c.factors[n - 1]));
      EXPECT_EQ(get("bgClip.baseImage scaleX"), rt::formatNumber(c.factors[n - 1]));
      EXPECT_EQ(get(back + " tappable"), "true");
      run("tap " + back + "\nwait 500");
      EXPECT_EQ(level().currentLabel(), c.scene);
      EXPECT_EQ(get("bgClip.baseImage scaleX"), "1");
      // The hit areas have to be back after the zoom-out, or the next round could not tap its own.
      EXPECT_EQ(get("bgClip.hit" + std::to_string(c.hits) + " visible"), "true");
    }
    if (c.unzoomedBackLeadsTo) {
      run("tap " + back + "\nwait 0");
      EXPECT_EQ(level().currentLabel(), c.unzoomedBackLeadsTo);
    }
  }
}

// The clue flag is set between two zooms on the same hit area, which shows that the factor is
// chosen at the time of the zoom: 6 without it, 10 with it.
TEST_F(Level5Passages, TheLooseBoardsClueBringsHitAreaOneOfTheHubCloser) {
  enter("bg2");
  zoom(1);
  EXPECT_EQ(get("@bgClip.pnumm"), "6");
  run("tap bgClip.pback_btn\nwait 500");
  level().cl[1] = true;
  zoom(1);
  EXPECT_EQ(get("@bgClip.pnumm"), "10");
}

TEST_F(Level5Passages, ASceneLeftWhileZoomedIsUnzoomedOnTheNextEntry) {
  level().open[12] = true;
  enter("bg2");
  zoom(13);
  EXPECT_EQ(get("@bgClip.smyback"), "true");
  // Leaves without using the back button, so no zoom-out runs and the entry into bg2 has to undo
  // the zoom.
  enter("bg3");
  run("tap bgClip.vback_btn\nuntil scene bg2 0\nwait 0");
  EXPECT_EQ(get("@bgClip.smyback"), "false");
  EXPECT_EQ(get("bgClip.baseImage scaleX"), "1");
  EXPECT_EQ(get("bgClip.hit1 visible"), "true");
  // Leads to bg1 because the scene counts as unzoomed; otherwise this tap would merely zoom out.
  run("tap bgClip.pback_btn\nwait 0");
  EXPECT_EQ(level().currentLabel(), "bg1");
}

TEST_F(Level5Passages, TheIslandShowsNoBackButtonAtTheBoatOnceTheGateOpens) {
  enter("bg6");
  zoom(8);
  EXPECT_EQ(get("bgClip.back_btnj visible"), "true");
  run("tap bgClip.back_btnj\nwait 500");
  level().open[26] = true;
  zoom(8);
  EXPECT_EQ(get("bgClip.back_btnj visible"), "false");
  // With the back button hidden, the missing hit area is what shows that the zoom really took
  // place.
  EXPECT_EQ(get("bgClip.hit1 visible"), "false");
}

TEST_F(Level5Passages, ABoardsDelayedEffectOpensOnlyTheCupItStoodIn) {
  // Cup 1 of the hub solved, and the island entered before its effect: the island's cup 1 stays
  // shut, and the hub's is open on the next visit.
  give({1});
  // The precondition of the hub's first lock; without it the right dials would not open the cup.
  level().setStateFrame(1, 4);
  enter("bg2");
  zoom(9);
  // One entry per tap, naming the dial: s1 once, s2 twice, s3 four times, s4 three times. Starting
  // from 1, the dials end at 2, 3, 5 and 4.
  const int taps[] = {1, 2, 2, 3, 3, 3, 3, 4, 4, 4};
  for (int k : taps) run("tap bgClip.baseImage.cup1.scsol3.s" + std::to_string(k));
  // Comes before the 300 ms of the effect are over. Both scenes have a clip named cup1, so an
  // effect that looked it up by name alone would open the wrong one.
  level().goScene("bg6");
  run("wait 300");
  EXPECT_EQ(get("@bgClip.open1"), "true");
  EXPECT_FALSE(level().held(1));
  EXPECT_EQ(get("bgClip.baseImage.cup1 frame"), "1");
  EXPECT_EQ(get("bgClip.baseImage.cup1.scsol4 exists"), "true");
  enter("bg2");
  EXPECT_EQ(get("bgClip.baseImage.cup1 frame"), "2");
}

// Leaves during the 300 ms between the tap and its effect. The level's own state must still
// change, with item 10 visible again and flag 12 set, while the pictures of bg2 catch up on the
// next entry.
TEST_F(Level5Passages, ALocksDelayedStepAfterTheSceneWasLeftOnlyGivesTheCrowbarBack) {
  level().use[6] = level().use[8] = true;
  give({10});
  // Puts item 10 in the state of being lent to the lock: given, but not visible in the strip.
  level().hideObject(10);
  enter("bg2");
  zoom(3);
  run("tap bgClip.baseImage.place6.zs1");
  level().goScene("bg1");
  run("wait 300");
  EXPECT_EQ(get("bgClip.storagedevice.stobj10 visible"), "true");
  EXPECT_EQ(get("@bgClip.open12"), "true");
  enter("bg2");
  EXPECT_EQ(get("bgClip.baseImage.door1 frame"), "2");
  EXPECT_EQ(get("bgClip.baseImage.place6 frame"), "5");
}

}  // namespace
}  // namespace l5test
