// Level 4's detail panels: each content's stages, the closing rule of each panel before and
// after its condition, the removal once, and the code of panel 4.
#include "harness.hpp"

namespace l4test {
namespace {

struct Level4Panels : Level4Game {
  // An object and its panel share a number. The wait covers the panel's slide, so that a tap on
  // its contents or close button lands.
  void open(int n) { run("tap bgClip.storagedevice.stobj" + std::to_string(n) + "\nwait 500"); }
  void close(int n) {
    run("tap bgClip.panel" + std::to_string(n) + ".close" + std::to_string(n) + "\nwait 500");
  }
};

TEST_F(Level4Panels, APanelGivesItsItemBackUntilEverythingInsideIsTaken) {
  struct {
    int item;
    std::string reach;  // console lines that bring the content to its pickups
    std::vector<int> things;
    // The index of the flag that marks the panel as finished; it is not always the item's number,
    // as item 6 uses 5.
    int guard;
  } cases[] = {
      {1, "", {3}, 1},  {2, "", {5, 35}, 2}, {3, "tap bgClip.panel3.objj.zs1", {10}, 3},
      {4, "", {11}, 4}, {6, "", {9}, 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.item);
    restart();
    give({c.item});
    open(c.item);
    EXPECT_EQ(get("@bgClip.panelvar1"), "true");
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
    EXPECT_EQ(get("ophide visible"), "true");
    // Nothing has been taken yet, so closing returns the object to the bar.
    close(c.item);
    EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(c.item) + " visible"), "true");
    EXPECT_EQ(held(), std::to_string(c.item));
    // The contents' last stages, as their rules and steps leave them.
    std::string objj = "bgClip.panel" + std::to_string(c.item) + ".objj";
    // The content is put straight at its last stage, which skips the steps a player would need and
    // leaves the closing rule alone to be tested.
    level()
        .child("panel" + std::to_string(c.item) + ".objj")
        ->gotoAndStop(c.item == 2   ? 24
                      : c.item == 3 ? 5
                      : c.item == 6 ? 4
                                    : 2);
    open(c.item);
    std::string taken;
    for (std::size_t i = 0; i < c.things.size(); ++i) {
      // The panel is closed before each pickup to show that one thing left inside is enough to
      // keep the object. For item 2 the bar reads "2", then "2 5", and after the last pickup "5
      // 35".
      close(c.item);
      EXPECT_EQ(held(), std::to_string(c.item) + taken) << "before thing " << c.things[i];
      open(c.item);
      run("tap " + objj + ".thing" + std::to_string(c.things[i]));
      taken += " " + std::to_string(c.things[i]);
    }
    close(c.item);
    // The list starts with a space, which substr(1) drops. The object itself is gone from the bar
    // now that its panel is empty.
    EXPECT_EQ(held(), taken.substr(1));
    EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(c.item) + " visible"), "false");
    EXPECT_EQ(get("@bgClip.fr" + std::to_string(c.guard)), "true");
    EXPECT_EQ(get("@bgClip.panelvar1"), "false");
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  }
}

TEST_F(Level4Panels, TheLetterAlwaysComesBackAndShowsItsClueOnceUncovered) {
  give({5});
  open(5);
  run("tap bgClip.panel5.objj.zs1");
  // The clue changes the letter's icon to its second state, the one the lock of cup2 asks for.
  EXPECT_EQ(get("bgClip.storagedevice.stobj5.obj5 frame"), "2");
  close(5);
  EXPECT_EQ(held(), "5");
  EXPECT_EQ(get("bgClip.storagedevice.stobj5 visible"), "true");
}

TEST_F(Level4Panels, ThePurseShowsWhatIsStillInsideIt) {
  give({2, 31});
  open(2);
  // The drop target disappears with the drop, and the purse then opens by itself up to frame 24,
  // where its things can be taken.
  use(31, "panel2.hitstobj3");
  EXPECT_EQ(get("bgClip.panel2.hitstobj3 visible"), "false");
  run("until bgClip.panel2.objj frame 24 2000");
  EXPECT_EQ(get("bgClip.storagedevice.stobj2.obj2 frame"), "5");
  run("tap bgClip.panel2.objj.thing5");
  close(2);
  EXPECT_EQ(held(), "2 5");
  // The icon in the bar repeats the contents: thing5 has been taken and is hidden, while thing35
  // is still inside.
  EXPECT_EQ(get("bgClip.storagedevice.stobj2.obj2.thing5 visible"), "false");
  EXPECT_EQ(get("bgClip.storagedevice.stobj2.obj2.thing35 visible"), "true");
}

TEST_F(Level4Panels, DelayedStepsRunOnWhileThePanelIsClosed) {
  struct {
    int item, target;
    int key;  // the item its drop target takes
    std::string thing;
  } cases[] = {{3, 4, 8, "thing10"}, {6, 5, 13, "thing9"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.item);
    restart();
    level().setStateFrame(8, 8);
    give({c.item, c.key});
    open(c.item);
    std::string objj = "bgClip.panel" + std::to_string(c.item) + ".objj";
    if (c.item == 3) run("tap " + objj + ".zs1");
    use(c.key, c.item == 3 ? "panel3.objj.hitstobj4" : "panel6.hitstobj5");
    // The panel is closed with no wait after the drop, so the delayed step falls due while it is
    // closed and must still move the content on.
    close(c.item);
    run("wait 100");
    EXPECT_EQ(get(objj + " frame"), c.item == 3 ? "5" : "4");
    EXPECT_EQ(held(), std::to_string(c.item));
    open(c.item);
    EXPECT_EQ(get(objj + "." + c.thing + " tappable"), "true");
  }
}

TEST_F(Level4Panels, TheMusicBoxCodeCountsOnlyAfterTheClueAndAWrongKeyStartsOver) {
  struct {
    // The code is 1 2 1. A wrong key clears what was entered and does not count as a new first
    // key: in 1 1 2 1 the second 1 clears, 2 is wrong again and the last 1 is only a beginning. In
    // 1 2 3 1 2 1 the 3 clears, and the full code follows.
    std::vector<int> keys;
    bool opens;
  } cases[] = {
      {{1, 2, 1}, true},    {{1, 1, 2, 1}, false}, {{1, 2, 3, 1, 2, 1}, true},
      {{3, 1, 2, 1}, true}, {{1, 2, 2, 1}, false},
  };
  for (auto& c : cases) {
    restart();
    give({4});
    open(4);
    run("tap bgClip.panel4.objj.s1");
    EXPECT_EQ(get("bgClip.panel4.objj.s1 frame"), "1") << "no clue seen yet";
    // The flag is set with the panel already open, so the keys must look at it on each tap and not
    // just when the panel is built.
    level().cl[1] = true;
    for (int k : c.keys) run("tap bgClip.panel4.objj.s" + std::to_string(k));
    EXPECT_EQ(get("bgClip.panel4.objj frame"), c.opens ? "2" : "1");
  }
  // A wrong key sends every key back up, itself included.
  restart();
  level().cl[1] = true;
  give({4});
  open(4);
  // The first key is right and stays down until the wrong third key sends it up again.
  run("tap bgClip.panel4.objj.s1\ntap bgClip.panel4.objj.s3");
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(get("bgClip.panel4.objj.s" + std::to_string(k) + " frame"), "1");
}

TEST_F(Level4Panels, AnotherObjectTappedWhileAPanelIsOpenIsOnlySelected) {
  give({1, 2});
  open(1);
  run("tap bgClip.storagedevice.stobj2");
  // The tap selects item 2, as num shows, but its panel stays parked off the screen because
  // another one is open.
  EXPECT_NE(get("@bgClip.dummy"), "none");
  EXPECT_EQ(get("@bgClip.num"), "2");
  EXPECT_EQ(get("bgClip.panel2 x"), "-1037");
  close(1);
}

}  // namespace
}  // namespace l4test
