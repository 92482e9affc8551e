// Level 5's use rules: each with its item, with a wrong item and with no selection; the coins,
// the items of two targets, the lent crowbar and the four-use oil can.
#include <functional>
#include <vector>

#include "harness.hpp"

namespace l5test {
namespace {

struct Level5Rules : Level5Game {
  // A drop: the item's object, then the target.
  void drop(int item, const std::string& target) {
    // The order matters: the first tap selects the item and the second spends that selection. The
    // item must already be in the strip, and target is a path below bgClip that has to be within
    // reach, zoomed or in an open panel.
    run("tap bgClip.storagedevice.stobj" + std::to_string(item) + "\ntap bgClip." + target);
  }
};

// One use rule with all that is needed to reach its target. A row has either a hit area or a
// panel, and the other of the two is 0.
struct RuleCase {
  int target;
  // Alternatives, not a set: any one of them fits the target, and the test tries each in a level
  // of its own.
  std::vector<int> items;
  const char* scene;
  int hit;    // the hit area that shows the target; 0: a panel's target, its panel is opened
  int panel;  // the panel that holds the target
  const char* path;
  std::function<void(level5::Level5&)> flags;  // what the level must have done before
  // False when the item has a further use. Item 10 stays held at targets 5, 8 and 9 and leaves at
  // 32.
  bool leaves;                                 // the item leaves the strip at this use
  bool hidden;                                 // the item is lent: hidden, still held
};

// Target 11 has no row, since it takes two coins and a single drop does not set its flag; the coin
// box test covers it. Rows with both booleans false are items that stay in view after the use,
// such as 7 at targets 16 and 17 or 31 at 27 to 30.
const RuleCase kRules[] = {
    {1, {24}, "bg2", 0, 1, "panel1.hitstobj1", {}, true, false},
    {2, {21}, "bg2", 0, 4, "panel4.hitstobj2", {}, true, false},
    {3, {28}, "bg2", 0, 5, "panel5.hitstobj3", {}, true, false},
    {4,
     {8},
     "bg1",
     1,
     0,
     "baseImage.place4.hitstobj4",
     [](auto& l) { l.use[17] = true; },
     true,
     false},
    {5, {10}, "bg2", 1, 0, "baseImage.place5.hitstobj5", {}, false, true},
    {6, {17, 18}, "bg2", 3, 0, "baseImage.place6.hitstobj6", {}, true, false},
    {7, {17, 18}, "bg2", 4, 0, "baseImage.place7.hitstobj7", {}, true, false},
    {8,
     {10},
     "bg2",
     3,
     0,
     "baseImage.place6.hitstobj8",
     [](auto& l) { l.use[6] = true; },
     false,
     true},
    {9,
     {10},
     "bg2",
     4,
     0,
     "baseImage.place7.hitstobj9",
     [](auto& l) { l.use[7] = true; },
     false,
     true},
    {10, {11}, "bg2", 5, 0, "baseImage.place10.hitstobj10", {}, true, false},
    {12, {14}, "bg2", 11, 0, "baseImage.cup2.hitstobj12", {}, true, false},
    {13, {19}, "bg2", 11, 0, "baseImage.cup2.hitstobj13", {}, true, false},
    {14, {15, 16}, "bg2", 7, 0, "baseImage.place14.hitstobj14", {}, true, false},
    {15, {15, 16}, "bg2", 8, 0, "baseImage.place15.hitstobj15", {}, true, false},
    {16,
     {7},
     "bg2",
     9,
     0,
     "baseImage.cup1.place16.hitstobj16",
     [](auto& l) { l.open[1] = true; },
     false,
     false},
    {17, {7}, "bg3", 1, 0, "baseImage.place17.hitstobj17", {}, false, false},
    {18, {26}, "bg3", 2, 0, "baseImage.place18.hitstobj18", {}, true, false},
    {19,
     {27},
     "bg3",
     2,
     0,
     "baseImage.place18.hitstobj19",
     [](auto& l) { l.use[18] = true; },
     true,
     false},
    {20, {13}, "bg3", 3, 0, "baseImage.place20.hitstobj20", {}, true, false},
    {21, {29}, "bg4", 1, 0, "baseImage.place21.hitstobj21", {}, true, false},
    {22,
     {12},
     "bg2",
     2,
     0,
     "baseImage.place22.hitstobj22",
     [](auto& l) { l.open[20] = l.open[21] = l.open[22] = true; },
     false,
     false},
    {23,
     {12},
     "bg2",
     2,
     0,
     "baseImage.place23.hitstobj23",
     [](auto& l) { l.open[20] = l.open[21] = l.open[22] = true; },
     false,
     false},
    {25, {20}, "bg5", 2, 0, "baseImage.place25.hitstobj25", {}, true, false},
    {26, {9}, "bg5", 4, 0, "baseImage.place26.hitstobj26", {}, true, false},
    {27, {31}, "bg6", 1, 0, "baseImage.place27.hitstobj27", {}, false, false},
    {28, {31}, "bg6", 2, 0, "baseImage.place27.hitstobj28", {}, false, false},
    {29, {31}, "bg6", 3, 0, "baseImage.place27.hitstobj29", {}, false, false},
    {30, {31}, "bg6", 4, 0, "baseImage.place27.hitstobj30", {}, false, false},
    {31, {30}, "bg6", 6, 0, "baseImage.place31.hitstobj31", {}, true, false},
    {32,
     {10},
     "bg6",
     6,
     0,
     "baseImage.place31.hitstobj32",
     [](auto& l) { l.use[31] = true; },
     true,
     false},
};

// Item 25 is in no rule of the level: the wrong item for every target.
constexpr int kWrongItem = 25;

// Each pairing of rule and item runs three times: with nothing selected, with the wrong item and
// with the right one. Target 6 accepts 17 or 18, so it takes six runs.
TEST_F(Level5Rules, EachRuleTakesItsItemOnlyAndNothingWithoutASelection) {
  for (const RuleCase& c : kRules) {
    for (int item : c.items) {
      // 0 stands for no selection.
      for (int selected : {0, kWrongItem, item}) {
        SCOPED_TRACE("target " + std::to_string(c.target) + ", item " + std::to_string(item) +
                     ", selected " + std::to_string(selected));
        // A use sets a flag and may take the item away, so no run may start from the level of the
        // run before.
        restart();
        // Calling an empty std::function throws, hence the test. The flags go in before the scene
        // is entered because the entry builds the clips from them.
        if (c.flags) c.flags(level());
        enter(c.scene);
        // The panel's own item opens the panel; the used item is then selected inside it.
        if (c.panel) give({c.panel});
        // Both items are held in every run, so a refusal comes from the selection and not from a
        // missing item.
        give({item, kWrongItem});
        // A panel row has hit 0, which is no hit area, so zoom is kept for the other rows.
        if (c.panel)
          openPanel(c.panel);
        else
          zoom(c.hit);
        if (selected) run("tap bgClip.storagedevice.stobj" + std::to_string(selected));
        // Discards the calls recorded during the setup, so that the check below sees those of the
        // drop alone.
        calls();
        run("tap bgClip." + std::string(c.path));
        bool used = selected == item;
        EXPECT_EQ(get("@bgClip.use" + std::to_string(c.target)), used ? "true" : "false");
        // The selection is gone after every tap on the target, whether the item fitted or not. A
        // second try therefore has to select the item again.
        EXPECT_EQ(get("@bgClip.dummy"), "none");
        EXPECT_TRUE(level().held(kWrongItem));
        // Held and visible are separate facts. After target 5 item 10 is still held though its
        // strip object is hidden; after target 1 item 24 is neither held nor visible.
        EXPECT_EQ(level().held(item), !(used && c.leaves));
        EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(item) + " visible"),
                  used && (c.leaves || c.hidden) ? "false" : "true");
        // A refused drop must call nothing. A fitting one may, so its calls are not checked here.
        if (!used) {
          EXPECT_EQ(calls(), "");
        }
      }
    }
  }
}

// Target 4 has a condition beside its item: use 17 must be set. The right item is refused before
// that and keeps its place in the strip.
TEST_F(Level5Rules, TheWellTakesTheRopeOnlyOnceTheCellarLampBurns) {
  give({8});
  zoom(1);
  run("tap bgClip.storagedevice.stobj8\ntap bgClip.baseImage.place4.hitstobj4");
  EXPECT_EQ(get("bgClip.baseImage.place4 frame"), "1");
  EXPECT_TRUE(level().held(8));
  EXPECT_EQ(get("@bgClip.dummy"), "none");
  // Set while the picture is zoomed and without a new entry, so the second drop succeeds only if
  // the rule reads the flag at the moment of the drop.
  level().use[17] = true;
  run("tap bgClip.storagedevice.stobj8\ntap bgClip.baseImage.place4.hitstobj4");
  EXPECT_EQ(get("bgClip.baseImage.place4 playing"), "true");
  EXPECT_FALSE(level().held(8));
}

TEST_F(Level5Rules, TheCoinBoxOpensWithTheSecondCoinWhicheverComesFirst) {
  // Both orders run, because each coin sets a flag of its own, 22 pan1 and 23 pan2, and use11 has
  // to wait for the pair.
  for (int first : {22, 23}) {
    SCOPED_TRACE(first);
    restart();
    int second = first == 22 ? 23 : 22;
    enter("bg2");
    give({22, 23});
    zoom(6);
    calls();
    drop(first, "baseImage.place11.hitstobj11");
    EXPECT_EQ(get(first == 22 ? "@bgClip.pan1" : "@bgClip.pan2"), "true");
    EXPECT_EQ(get("@bgClip.use11"), "false");
    // The first coin asks for no ad; the request belongs to the drop that completes the pair.
    EXPECT_EQ(calls(), "");
    EXPECT_FALSE(level().held(first));
    // Lets the first coin's clip reach frame 20, within 1000 ms, before the second coin is
    // dropped.
    run("until bgClip.baseImage.place11.coin1 frame 20 1000");
    drop(second, "baseImage.place11.hitstobj11");
    EXPECT_EQ(get("@bgClip.use11"), "true");
    EXPECT_NE(calls().find("ad1.interstitial"), std::string::npos);
    EXPECT_EQ(get("@bgClip.inventoryIds"), "");
    // 399 ms and then 1 ms pin the delay: the box is still at frame 1 just before 400 ms and at
    // frame 2 on it.
    run("wait 399");
    EXPECT_EQ(get("bgClip.baseImage.place11 frame"), "1");
    run("wait 1");
    EXPECT_EQ(get("bgClip.baseImage.place11 frame"), "2");
    // The coin runs on while the box opens, and it alone lifts the cover again.
    EXPECT_EQ(get("bgClip.baseImage.place11.coin1 playing"), "true");
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
    run("until bgClip.panel_stop_mc visible false 1000");
  }
}

// Items 7 and 12 each run in both orders. The ad comes when 17 or 23 is the second target, and not
// when 16 or 22 is.
TEST_F(Level5Rules, AnItemOfTwoTargetsLeavesAtTheSecondAndOnlyOneOrderAsksForAnAd) {
  struct {
    int item, first, second;
    const char *firstPath, *secondPath;
    int firstHit, secondHit;
    const char *firstScene, *secondScene;
    bool ad;
  } cases[] = {
      {7, 17, 16, "baseImage.place17.hitstobj17", "baseImage.cup1.place16.hitstobj16", 1, 9, "bg3",
       "bg2", false},
      {7, 16, 17, "baseImage.cup1.place16.hitstobj16", "baseImage.place17.hitstobj17", 9, 1, "bg2",
       "bg3", true},
      {12, 23, 22, "baseImage.place23.hitstobj23", "baseImage.place22.hitstobj22", 2, 2, "bg2",
       "bg2", false},
      {12, 22, 23, "baseImage.place22.hitstobj22", "baseImage.place23.hitstobj23", 2, 2, "bg2",
       "bg2", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " first on " + std::to_string(c.first));
    restart();
    // These flags are set for every case, though target 16 needs only open 1 and targets 22 and 23
    // only 20 to 22. Neither target may be closed when its turn comes.
    level().open[1] = true;
    level().open[20] = level().open[21] = level().open[22] = true;
    give({c.item});
    enter(c.firstScene);
    zoom(c.firstHit);
    drop(c.item, c.firstPath);
    EXPECT_TRUE(level().held(c.item));
    EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(c.item) + " visible"), "true");
    // The first use has to finish and lift its cover before the level can be steered to the second
    // target.
    run("until bgClip.panel_stop_mc visible false 2000");
    enter(c.secondScene);
    // Within one scene the picture is still zoomed on the first target, so it is zoomed out before
    // the next hit area is tapped. The std::string makes this a comparison of text and not of
    // pointers.
    if (std::string(c.firstScene) == c.secondScene) run("tap bgClip.pback_btn\nwait 500");
    zoom(c.secondHit);
    // Clears the calls of the first drop, which would otherwise count towards the second.
    calls();
    drop(c.item, c.secondPath);
    EXPECT_FALSE(level().held(c.item));
    EXPECT_EQ(calls().find("ad1.interstitial") != std::string::npos, c.ad);
  }
}

TEST_F(Level5Rules, TheLentCrowbarKeepsItsSlotAndComesBackAfterTheStep) {
  struct {
    int target, hit;
    const char* clip;
    std::function<void(level5::Level5&)> flags;
    const char* doorOpened;  // the door that the step unlocks, or nullptr
  } cases[] = {
      {5, 1, "place5", {}, nullptr},
      {8, 3, "place6", [](auto& l) { l.use[6] = true; }, "door1"},
      {9, 4, "place7", [](auto& l) { l.use[7] = true; }, "door2"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.clip);
    restart();
    if (c.flags) c.flags(level());
    enter("bg2");
    // Item 11 stands behind the crowbar, item 10, so that a strip which closed the gap would show
    // in the ids and in slot 1.
    give({10, 11});
    zoom(c.hit);
    run("tap bgClip.storagedevice.stobj10\ntap bgClip.baseImage." + std::string(c.clip) +
        ".hitstobj" + std::to_string(c.target));
    EXPECT_EQ(get("bgClip.storagedevice.stobj10 visible"), "false");
    EXPECT_EQ(get("@bgClip.inventoryIds"), "10 11");
    EXPECT_EQ(level().slotObject(1), 10);
    // The place clip's step stage survives a visit elsewhere, with the crowbar still lent.
    enter("bg1");
    enter("bg2");
    EXPECT_EQ(get("bgClip.storagedevice.stobj10 visible"), "false");
    zoom(c.hit);
    // Tapping zs1 does the step that the crowbar was lent for. The crowbar is still hidden after
    // 299 ms and back at 300.
    run("tap bgClip.baseImage." + std::string(c.clip) + ".zs1\nwait 299");
    EXPECT_EQ(get("bgClip.storagedevice.stobj10 visible"), "false");
    run("wait 1");
    EXPECT_EQ(get("bgClip.storagedevice.stobj10 visible"), "true");
    EXPECT_EQ(level().slotObject(1), 10);
    if (c.doorOpened) {
      EXPECT_EQ(get("bgClip.baseImage." + std::string(c.doorOpened) + " frame"), "2");
    }
  }
}

// The stone follows the number of drops, not the set of oiled locks: the drops go to locks 1, 1, 2
// and 3, and use30 is still false when it moves.
TEST_F(Level5Rules, TheOilCanCountsEveryDropAndTheFourthMovesTheStone) {
  enter("bg6");
  // Item 25 stays behind as proof that the fourth drop removes the can and nothing else.
  give({31, 25});
  // Two drops on the first lock, then one each on the second and third; the fourth lock is
  // never oiled.
  const int drops[] = {1, 1, 2, 3};
  int n = 0;
  for (int k : drops) {
    ++n;
    SCOPED_TRACE(n);
    zoom(k);
    // Lock k is target 26 + k, so locks 1, 2 and 3 are hitstobj27, 28 and 29.
    run("tap bgClip.storagedevice.stobj31\ntap bgClip.baseImage.place27.hitstobj" +
        std::to_string(26 + k));
    EXPECT_EQ(get("bgClip.baseImage.place27.ww" + std::to_string(k) + " frame"), "2");
    EXPECT_EQ(get("bgClip.baseImage.place27 frame"), "1");
    // The can's frame counts the drops: 2, 3 and 4 after the first three. At the fourth it leaves
    // the strip, so there is no frame left to read.
    if (n < 4) {
      EXPECT_EQ(get("bgClip.storagedevice.stobj31 frame"), std::to_string(n + 1));
      EXPECT_TRUE(level().held(31));
      EXPECT_EQ(get("bgClip.baseImage.bigstone frame"), "1");
      // Zooms out for the next lock. The last drop needs no tap, as the level then zooms out by
      // itself.
      run("tap bgClip.back_btnj\nwait 500");
    }
  }
  EXPECT_FALSE(level().held(31));
  EXPECT_EQ(get("@bgClip.inventoryIds"), "25");
  EXPECT_EQ(get("@bgClip.use30"), "false");
  EXPECT_EQ(get("bgClip.baseImage.bigstone playing"), "true");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  run("wait 500");
  // Unzoomed with every hit area, and still covered until the stone has rolled aside.
  EXPECT_EQ(get("bgClip.hit5 visible"), "true");
  EXPECT_EQ(get("bgClip.hit5 tappable"), "false");
  run("until bgClip.stop_mc visible false 4000");
  EXPECT_EQ(get("bgClip.baseImage.bigstone frame"), "107");
  // The cover lifts one frame early, at 107. Frame 108 is where the restore table has the stone
  // rest when uses 27 to 30 are set.
  run("wait 100");
  EXPECT_EQ(get("bgClip.baseImage.bigstone frame"), "108");
}

}  // namespace
}  // namespace l5test
