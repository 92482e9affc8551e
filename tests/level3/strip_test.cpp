// Level 3's strip: the counted item 42, a full strip, the seven panels and their close rules,
// and the items the boards take out.
#include "harness.hpp"

namespace l3test {
namespace {

// Adds nothing to the game fixture; it gives the strip cases a suite of their own.
struct Level3Strip : Level3Game {};

TEST_F(Level3Strip, TheFirstPieceAddsItem42AndLaterOnesOnlyCountInAnyOrder) {
  // The second order begins with piece 46, to show that the strip receives item 42 whichever piece
  // is picked up first.
  const std::vector<int> orders[] = {{42, 43, 44, 45, 46}, {46, 44, 42, 45, 43}};
  for (const auto& order : orders) {
    restart();
    enter("bg5");
    // Item 4 goes in beforehand, so the reply "4 42" proves both that item 42 is appended and that
    // later pieces add no second entry.
    give({4});
    run("tap bgClip.hit5\nwait 1000");
    int count = 0;
    for (int k : order) {
      SCOPED_TRACE("piece " + std::to_string(k));
      run("tap bgClip.baseImage.thing" + std::to_string(k));
      ++count;
      EXPECT_EQ(get("bgClip.baseImage.thing" + std::to_string(k) + " visible"), "false");
      EXPECT_EQ(get("@bgClip.g" + std::to_string(k)), "true");
      EXPECT_EQ(get("bgClip.storagedevice.stobj42.txt1 text"), std::to_string(count));
      EXPECT_EQ(run("inventory"), "4 42");
      // gvarr must stay false through four pieces and turn true with the fifth.
      EXPECT_EQ(get("@bgClip.gvarr"), count == 5 ? "true" : "false");
    }
    EXPECT_EQ(get("@bgClip.gcout"), "5");
  }
}

TEST_F(Level3Strip, AFullStripLeavesAPickupOrPieceWhereItIs) {
  // Ids 12 to 41 are thirty items, enough to fill the strip. Items 11 and 42 are left out because
  // the pickups below would bring them in.
  for (int id = 12; id <= 41; ++id) give({id});
  EXPECT_EQ(level().getfreespace(), framework::LevelScene::kNoSlot);
  std::string before = run("inventory");
  run("tap bgClip.baseImage.thing11");
  // A refused pickup must change nothing: the thing stays visible and th11 stays false, so it can
  // be taken later.
  EXPECT_EQ(get("bgClip.baseImage.thing11 visible"), "true");
  EXPECT_EQ(get("@bgClip.th11"), "false");
  EXPECT_EQ(run("inventory"), before);

  enter("bg5");
  run("tap bgClip.hit5\nwait 1000\ntap bgClip.baseImage.thing43");
  EXPECT_EQ(get("bgClip.baseImage.thing43 visible"), "true");
  // Joined values again: g43 is false and the count is 0, so a piece without room for item 42 is
  // not counted either.
  EXPECT_EQ(get("@bgClip.g43") + get("@bgClip.gcout"), "false0");
  // With a slot free again the piece goes in, and item 42 with it.
  level().removeItem(13);
  // The same piece can be tapped again because the refused tap left it in place. This time the
  // count goes from 0 to 1.
  run("tap bgClip.baseImage.thing43");
  EXPECT_EQ(get("@bgClip.gcout"), "1");
  EXPECT_TRUE(level().held(42));
  // Item 42 held, a full strip still takes the later pieces: they only count.
  give({1});
  run("tap bgClip.baseImage.thing44");
  EXPECT_EQ(get("@bgClip.gcout") + get("bgClip.baseImage.thing44 visible"), "2false");
}

TEST_F(Level3Strip, Item42EntersTheStripWheneverItIsNotHeld) {
  enter("bg5");
  run("tap bgClip.hit5\nwait 1000\ntap bgClip.baseImage.thing42\ntap bgClip.baseImage.thing43");
  // Left the strip with pieces still counted (a stale count), the next piece brings it back.
  level().removeItem(42);
  // Two pieces were counted when item 42 was removed. Whether it enters the strip depends on its
  // being held, not on the count being 0, so the third piece brings it back showing 3.
  run("tap bgClip.baseImage.thing44");
  EXPECT_TRUE(level().held(42));
  EXPECT_EQ(get("bgClip.storagedevice.stobj42.txt1 text"), "3");
}

// One row for each panel under test. The row {6, {9, 10}, 2} means that closing panel 6 removes
// item 6 once th[9] and th[10] are both set, and that fr2 records the removal.
struct PanelCase {
  int item;
  std::vector<int> taken;  // the taken flags that let the close remove the item
  int guard;               // its once flag, 0: the panel never removes its item
};

TEST_F(Level3Strip, EachPanelGivesItsItemBackUntilItsConditionThenRemovesItOnce) {
  const PanelCase cases[] = {{1, {}, 0},  {2, {}, 0},      {3, {}, 0},
                             {4, {8}, 1}, {6, {9, 10}, 2}, {7, {18}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("panel " + std::to_string(c.item));
    restart();
    // Item 11 is a bystander: it must still be in the strip after the panel's item has gone.
    give({11, c.item});
    std::string obj = "bgClip.storagedevice.stobj" + std::to_string(c.item);
    std::string panel = "bgClip.panel" + std::to_string(c.item);
    std::string close = "tap " + panel + ".close" + std::to_string(c.item) + "\nwait 500";
    // One full open and close, run again after each change of flags. It checks what holds in every
    // state: the panel stands at x 637 while open and at -1037 when closed, and its object is
    // hidden meanwhile. What becomes of the item afterwards is left to the caller.
    auto openAndClose = [&] {
      run("tap " + obj + "\nwait 500");
      EXPECT_EQ(get(panel + " x"), "637");
      EXPECT_EQ(get(obj + " visible"), "false");
      EXPECT_EQ(get("@bgClip.panelvar1"), "true");
      run(close);
      EXPECT_EQ(get(panel + " x"), "-1037");
      EXPECT_EQ(get("@bgClip.panelvar1") + get("bgClip.panel_stop_mc visible"), "falsefalse");
    };
    openAndClose();
    EXPECT_EQ(get(obj + " visible"), "true");
    EXPECT_EQ(run("inventory"), "11 " + std::to_string(c.item));
    // One of two flags is not enough.
    if (c.taken.size() == 2) {
      level().th[c.taken[0]] = true;
      openAndClose();
      EXPECT_EQ(get(obj + " visible"), "true");
    }
    for (int t : c.taken) level().th[t] = true;
    openAndClose();
    // Panels 1 to 3 have no flags to wait for, so a second round must return the item just like
    // the first.
    if (c.guard == 0) {
      EXPECT_EQ(get(obj + " visible"), "true");
      continue;
    }
    EXPECT_EQ(run("inventory"), "11");
    EXPECT_EQ(get("@bgClip.fr" + std::to_string(c.guard)), "true");
    // Handed over again, the item stays: the removal happens once.
    give({c.item});
    // The last opening hid the object, so it is shown explicitly before being tapped again. The
    // once flag is already true, and this close must therefore leave the item in the strip.
    level().showObject(c.item);
    openAndClose();
    EXPECT_EQ(run("inventory"), "11 " + std::to_string(c.item));
  }
}

TEST_F(Level3Strip, WhileAPanelIsOpenAnotherObjectIsOnlySelected) {
  give({4, 6, 38});
  // With panel 4 open, a tap on object 6 must select it and leave panel 6 at its closed position.
  run("tap bgClip.storagedevice.stobj4\nwait 500\ntap bgClip.storagedevice.stobj6");
  EXPECT_EQ(get("bgClip.panel6 x"), "-1037");
  EXPECT_EQ(level().selectedId(), 6);
  // Item 38 reaches the panel's own target that way.
  run("tap bgClip.storagedevice.stobj38\ntap bgClip.panel4.hitstobj7");
  EXPECT_EQ(get("bgClip.panel4.objj frame"), "2");
  // The drop has to advance two pictures, the one in the panel and the small one on the strip
  // object, and it spends item 38.
  EXPECT_EQ(get("bgClip.storagedevice.stobj4.obj4 frame"), "2");
  EXPECT_EQ(get("bgClip.panel4.hitstobj7 visible"), "false");
  EXPECT_EQ(run("inventory"), "4 6");
}

TEST_F(Level3Strip, TheBoardsRemovalsTakeTheirItemOutOnce) {
  // The function numbers do not follow the item ids: freefun1 removes item 2 and freefun2 removes
  // item 1. Their once flags are fr4 to fr6, apart from fr1 to fr3 used by the panels.
  struct {
    void (level3::Level3::*fn)();
    int item, guard;
  } cases[] = {{&level3::Level3::freefun1, 2, 4},
               {&level3::Level3::freefun2, 1, 5},
               {&level3::Level3::freefun3, 3, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    restart();
    // The item sits between two others, so the check also shows that its neighbours keep their
    // order when it leaves.
    give({11, c.item, 12});
    (level().*c.fn)();
    EXPECT_EQ(run("inventory"), "11 12");
    EXPECT_EQ(get("@bgClip.fr" + std::to_string(c.guard)), "true");
    EXPECT_EQ(get("@bgClip.fix"), "true");
    // Handed over again, the item goes to the end of the strip. The second call finds its flag
    // already set and must leave it there.
    give({c.item});
    level().showObject(c.item);
    (level().*c.fn)();
    EXPECT_EQ(run("inventory"), "11 12 " + std::to_string(c.item));
  }
}

TEST_F(Level3Strip, EveryEntryHidesTheBlockersAndOnlyTheFirstStartsThePlayTimer) {
  std::string timer = get("@tId3");
  EXPECT_NE(timer, "0");
  // Both blockers are raised by hand, so that finding them hidden after the entry is the entry's
  // doing.
  level().setShown("stop_mc", true);
  level().setShown("panel_stop_mc", true);
  enter("bg4");
  EXPECT_EQ(get("bgClip.stop_mc visible") + get("bgClip.panel_stop_mc visible"), "falsefalse");
  // An unchanged id means the second entry started no new timer. The count of 2 after 2000 ms
  // below fits a single timer ticking once a second.
  EXPECT_EQ(get("@tId3"), timer);
  EXPECT_EQ(get("@bgClip.sx"), get("bgClip.baseImage scaleX"));
  run("wait 2000");
  EXPECT_EQ(get("@timeCount3"), "2");
}

}  // namespace
}  // namespace l3test
