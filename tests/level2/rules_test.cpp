// Level 2's use rules where the order of play matters: conditions on an item's state, counted
// uses, an item that several spots share, and items leaving the strip.
#include "harness.hpp"

namespace l2test {
namespace {

// Plays items from the strip on targets and checks the strip, the flags and the clips after each
// step. Most tests put the level into a starting state through its flags, hand out items with
// give(), zoom to the hit area that holds the target and then call use(). Several steps depend on
// time, so the waits between them are part of what is checked.
struct Level2Rules : Level2Game {
  // Two taps in a fixed order: the first selects the item in the strip, the second applies the
  // selection to the target. The target is a path below baseImage, and its clip must be tappable
  // at that moment, so callers zoom in first.
  void use(int item, const std::string& target) {
    run("tap bgClip.storagedevice.stobj" + std::to_string(item) + "\ntap bgClip.baseImage." +
        target);
  }
};

// Tries the same use twice, before and after the other item reaches state 2. The first try must
// change nothing, the second must take both items out of the strip.
TEST_F(Level2Rules, AnItemPreparedInItsPanelIsNeededForItsTarget) {
  struct {
    int item, prepared, hit;
    const char* target;
    std::function<void(level2::Level2&)> flags;
    bool ad;  // the rule asks for a full-screen ad
  } cases[] = {
      {16, 4, 3, "place14.box.hitstobj15", [](auto& l) { l.use[14] = l.open[9] = true; }, true},
      {13, 3, 8, "place23.hitstobj23", [](auto&) {}, false},
  };
  // The prepared item is given first, so the strip reads "4 16" in one row and "3 13" in the
  // other.
  for (auto& c : cases) {
    SCOPED_TRACE(c.target);
    restart();
    c.flags(level());
    enter("bg4");
    give({c.prepared, c.item});
    // The result is dropped on purpose: the ad checks below are about calls made by the uses, not
    // by the setup.
    calls();
    zoom(c.hit);
    use(c.item, c.target);
    EXPECT_EQ(get("@bgClip.inventoryIds"),
              std::to_string(c.prepared) + " " + std::to_string(c.item));
    // The refused use must also drop the selection, or the next tap on a target would still act
    // with it.
    EXPECT_EQ(get("@bgClip.dummy"), "none");
    EXPECT_EQ(calls().find("ad1.interstitial"), std::string::npos);
    // The one change between the two tries, so the different outcome can come only from the
    // prepared item's state.
    level().setStateFrame(c.prepared, 2);
    use(c.item, c.target);
    EXPECT_EQ(get("@bgClip.inventoryIds"), "");
    EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(c.prepared) + " visible"), "false");
    EXPECT_EQ(calls().find("ad1.interstitial") != std::string::npos, c.ad);
  }
}

// One item serves four targets in turn, 8 to 11, and leaves the strip after the last.
TEST_F(Level2Rules, TheManTakesFourFishWhicheverTargetIsShown) {
  level().open[6] = true;
  // With the curtain open bg2 shows all its hit areas, so hit9 can be zoomed to.
  level().use[7] = true;
  enter("bg2");
  give({18});
  zoom(9);
  for (int t = 8; t <= 11; ++t) {
    SCOPED_TRACE(t);
    // Read before each use, so it also proves that the three earlier fish did not use the item up.
    EXPECT_EQ(get("@bgClip.inventoryIds"), "18");
    use(18, "place8.man.hitstobj" + std::to_string(t));
    EXPECT_EQ(get("@bgClip.use" + std::to_string(t)), "true");
    // Gives the man time to reach the stage that carries the next target; after two fish, for
    // example, he stands on frame 5 with hitstobj10.
    run("wait 600");
  }
  EXPECT_EQ(get("@bgClip.inventoryIds"), "");
  EXPECT_EQ(get("bgClip.baseImage.place8.man frame"), "10");
}

// Four coins are paid on one visit and the fifth on another. The count lives in the level's coind,
// so it survives the scene being rebuilt, while the slot's picture still shows the unpaid stage.
TEST_F(Level2Rules, FiveCoinsPayTheSlotAndTheCountOutlivesAVisit) {
  enter("bg4");
  give({10});
  zoom(7);
  for (int coin = 1; coin <= 4; ++coin) {
    use(10, "place21.hitstobj21");
    run("wait 300");
    EXPECT_EQ(get("bgClip.baseImage.place21.machinee frame"), "3");
  }
  EXPECT_EQ(get("@bgClip.coind"), "4");
  enter("bg3");
  enter("bg4");  // the scene built anew, as on a later visit
  // Four coins do not count as paid: the rebuilt clip is back on its first frame.
  EXPECT_EQ(get("bgClip.baseImage.place21 frame"), "1");
  zoom(7);
  use(10, "place21.hitstobj21");
  // Flag and strip change at once with the fifth coin; the picture follows later.
  EXPECT_EQ(get("@bgClip.use21"), "true");
  EXPECT_EQ(get("@bgClip.inventoryIds"), "");
  // 399 ms and then 1 ms pin the delay to exactly 400 ms: still frame 1 before it, frame 2 on it.
  run("wait 399");
  EXPECT_EQ(get("bgClip.baseImage.place21 frame"), "1");
  run("wait 1");
  EXPECT_EQ(get("bgClip.baseImage.place21 frame"), "2");
  EXPECT_EQ(get("bgClip.baseImage.place21.teabox1.pre.hitstobj22 tappable"), "true");
}

TEST_F(Level2Rules, AnItemWithoutARuleOnATargetOnlyClearsTheSelection) {
  enter("bg2");
  give({8, 6});
  zoom(1);
  use(8, "place1.hitstobj1");
  EXPECT_EQ(get("bgClip.baseImage.place1 frame"), "1");
  // The order counts too: the item must not have been taken out and put back, which could give "6
  // 8".
  EXPECT_EQ(get("@bgClip.inventoryIds"), "8 6");
  EXPECT_EQ(get("@bgClip.dummy"), "none");
  EXPECT_EQ(get("bgClip.storagedevice.stobj8 glow"), "none");
  // Item 8 was given first and so sits at pos1; the glow has to go from the place as well as from
  // the item.
  EXPECT_EQ(get("bgClip.storagedevice.pos1 glow"), "none");
}

// The strip goes from 6 7 8 20 to 6 8 20 by hand, then to 20 by the win.
TEST_F(Level2Rules, TheWinTakesOutOnlyTheMachineItemsStillHeld) {
  give({6, 7, 8, 20});
  level().removeItem(7);
  level().freefunction1();
  EXPECT_EQ(get("@bgClip.inventoryIds"), "20");
  // The item that remains must move up to the first place, leaving no gap where the others were.
  EXPECT_EQ(get("bgClip.storagedevice.stobj20 x"), get("bgClip.storagedevice.pos1 x"));
  give({6});
  // A second call must leave the newly given item 6 alone, so the clean-up may not run twice.
  level().freefunction1();  // once only
  EXPECT_EQ(get("@bgClip.inventoryIds"), "20 6");
}

TEST_F(Level2Rules, ThePanelsOfItems1And2GiveTheirItemBackUntilTheirPickupIsTaken) {
  give({1});
  // Two rounds, because the item has to come back each time and not just after the first closing.
  for (int round = 0; round < 2; ++round) {
    run("tap bgClip.storagedevice.stobj1\nwait 500\ntap bgClip.panel1.close1\nwait 500");
    EXPECT_EQ(get("bgClip.storagedevice.stobj1 visible"), "true");
    EXPECT_EQ(get("@bgClip.inventoryIds"), "1");
  }
  run("tap bgClip.storagedevice.stobj1\nwait 500");
  // One tap on s1 and three on s2 solve the lock inside the panel.
  for (const char* d : {"s1", "s2", "s2", "s2"})
    run(std::string("tap bgClip.panel1.objj.sov1.") + d);
  run("wait 300\ntap bgClip.panel1.objj.thing2\ntap bgClip.panel1.close1\nwait 500");
  // Now that thing2 has been taken, closing no longer returns item 1; item 2 stands in its place.
  EXPECT_EQ(get("@bgClip.inventoryIds"), "2");
  EXPECT_EQ(get("@bgClip.fr1"), "true");
  // The content keeps its stage: the lock stays solved, the taken pickup stays away.
  EXPECT_EQ(get("bgClip.panel1.objj frame"), "2");
  EXPECT_EQ(get("bgClip.panel1.objj.thing2 visible"), "false");
}

// Follows an early try frame by frame: input is blocked during the run, is released one frame
// before the clip turns back, and the scene never changes.
TEST_F(Level2Rules, ThePassagesTriedTooEarlyComeBackToTheirWaitingFrame) {
  struct {
    const char* scene;
    int hit;  // 0: tapped unzoomed
    const char* clip;
    int back;  // the frame at which the run turns back
  } cases[] = {
      {"bg3", 0, "doorf", 48},
      {"bg4", 1, "place20", 54},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.clip);
    restart();
    enter(c.scene);
    if (c.hit) zoom(c.hit);
    std::string clip = std::string("bgClip.baseImage.") + c.clip;
    run("tap " + clip + ".zs1");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
    // 54 stands for the place20 row, the only one with a guard to check.
    if (c.back == 54) {
      EXPECT_EQ(get(clip + ".man playing"), "true") << "the guard shakes his head";
    }
    // Stops two frames short of the turn, at 46 for doorf and 52 for place20, where input must
    // still be blocked.
    run("until " + clip + " frame " + std::to_string(c.back - 2) + " 3000");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
    // Moves on by one frame; the block has to lift here, before the clip is back on frame 1.
    run("wait 34");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
    // Together with the wait before it, this makes 67 ms, two frames at 30 per second, which
    // brings the clip to its turning frame and from there to frame 1.
    run("wait 33");
    EXPECT_EQ(get(clip + " frame"), "1");
    EXPECT_EQ(get(clip + " playing"), "false");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
    EXPECT_EQ(run("scene"), c.scene);
    EXPECT_EQ(get("options visible"), "true");
  }
}

}  // namespace
}  // namespace l2test
