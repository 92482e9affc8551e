// Level 3's use rules where it matters: the shelf, the sockets, the counted item on its holes,
// the four stages of place30 and the items that either of two targets take.
#include "harness.hpp"

namespace l3test {
namespace {

// Each case here drives the game with console text and then compares up to three views of the same
// result: frames and text read with get, item ids in the inventory reply, and the level's own
// arrays such as kk and open. A rule counts as met when these agree.
struct Level3Rules : Level3Game {
  // Gives a path relative to bgClip.baseImage, because use() puts that prefix on itself. For k = 3
  // the result is place1.ss3.tgt.hitstobj3. A caller that passes it to get must add the prefix.
  std::string slotTarget(int k) {
    return "place1.ss" + std::to_string(k) + ".tgt.hitstobj" + std::to_string(k);
  }
};

TEST_F(Level3Rules, TheShelfTakesTheSixFiguresInAnyOrderAndOpens300MsAfterTheLast) {
  const std::vector<int> orders[] = {{21, 22, 23, 24, 25, 26}, {26, 24, 22, 21, 25, 23}};
  for (const auto& order : orders) {
    restart();
    for (int item : order) give({item});
    zoom(1);
    calls();
    for (int k = 1; k <= 6; ++k) {
      // Slots count from 1 and the vector from 0. In the second order slot 1 gets item 26 and slot
      // 6 gets item 23, so a slot is not tied to one figure.
      int item = order[static_cast<std::size_t>(k - 1)];
      use(item, slotTarget(k));
      EXPECT_EQ(get("bgClip.baseImage.place1.ss" + std::to_string(k) + ".s frame"),
                std::to_string(level3::figureFrame(item)));
      // kk holds the frame the slot shows, not the item id: item 21 in slot 1 leaves kk[1] at 3.
      EXPECT_EQ(level().kk[static_cast<std::size_t>(k)], level3::figureFrame(item));
      EXPECT_FALSE(level().held(item));
    }
    // The sixth figure alone changes nothing yet. Waiting 299 ms and then 1 ms pins the delay to
    // exactly 300 ms, and the ad request belongs to the end of that delay, not to the last drop.
    EXPECT_EQ(get("bgClip.baseImage.place1 frame"), "1");
    EXPECT_FALSE(adAsked());
    run("wait 299");
    EXPECT_EQ(get("bgClip.baseImage.place1 frame"), "1");
    run("wait 1");
    EXPECT_EQ(get("bgClip.baseImage.place1 frame"), "2");
    EXPECT_TRUE(adAsked());
    EXPECT_EQ(get("bgClip.baseImage.place1.thing14 tappable"), "true");
    // The slots show their figures again on the next entry.
    run("tap bgClip.sback_btn\nwait 500");
    // bg1 has to be left and entered anew, so the frames checked below come from what the level
    // kept. Slot 6 must show item 26 in the first order and item 23 in the second.
    enter("bg3");
    enter("bg1");
    EXPECT_EQ(get("bgClip.baseImage.place1 frame"), "2");
    EXPECT_EQ(get("bgClip.baseImage.place1.ss6.s frame"),
              std::to_string(level3::figureFrame(order[5])));
  }
}

TEST_F(Level3Rules, AShelfSlotRefusesOtherItemsAndASecondFigure) {
  give({11, 21, 22});
  zoom(1);
  // Item 11 is no figure. The refusal must leave the strip in its old order and use1 unset, and
  // dummy still ends at none.
  use(11, slotTarget(1));
  EXPECT_EQ(run("inventory"), "11 21 22");
  EXPECT_EQ(get("@bgClip.use1"), "false");
  EXPECT_EQ(get("@bgClip.dummy"), "none");
  use(21, slotTarget(1));
  // A second figure is refused by absence: the filled slot no longer has a target, so item 22 has
  // nothing to land on and needs no drop of its own.
  EXPECT_EQ(get("bgClip.baseImage." + slotTarget(1) + " exists"), "false");
  EXPECT_EQ(run("inventory"), "11 22");
  EXPECT_EQ(get("bgClip.baseImage.place1.ss1.s frame"), "3");
}

TEST_F(Level3Rules, EachSocketTakesItsOwnPlugAndTheFourthBringsTheAdAndThenTheFuse) {
  level().open[16] = true;
  enter("bg4");
  give({28, 29, 30, 31});
  zoom(3);
  // Socket 1 takes item 28, so item 29 must bounce off without losing its place in the strip.
  use(29, "place19.s1.hitstobj19");
  EXPECT_EQ(get("@bgClip.use19"), "false");
  EXPECT_EQ(run("inventory"), "28 29 30 31");
  calls();
  // Socket k takes item 27 + k on target 18 + k: for k = 2 that is item 29 on hitstobj20. Socket 3
  // is left out so that three plugs can be shown not to be enough.
  for (int k : {2, 4, 1})
    use(27 + k, "place19.s" + std::to_string(k) + ".hitstobj" + std::to_string(18 + k));
  EXPECT_FALSE(adAsked());
  // The wait is as long as the opening delay, so an opening started too early by the third plug
  // would show up here.
  run("wait 300");
  EXPECT_EQ(get("bgClip.baseImage.place19 frame"), "1");
  EXPECT_EQ(get("bgClip.baseImage.place19.s1.hitstobj19 exists"), "false");
  use(30, "place19.s3.hitstobj21");
  // Unlike the shelf, the ad is asked for at the drop itself, while the frame still changes 300 ms
  // later.
  EXPECT_TRUE(adAsked());
  EXPECT_EQ(get("bgClip.baseImage.place19 frame"), "1");
  run("wait 300");
  EXPECT_EQ(get("bgClip.baseImage.place19 frame"), "2");
  EXPECT_EQ(get("bgClip.baseImage.place19.thing32 tappable"), "true");
}

TEST_F(Level3Rules, Item42TakesAllFivePiecesAndEachHoleTakesOne) {
  enter("bg5");
  run("tap bgClip.hit5\nwait 1000");
  // Four of the five pieces are collected on purpose, to test the holes before the set is
  // complete.
  for (int k = 42; k <= 45; ++k) run("tap bgClip.baseImage.thing" + std::to_string(k));
  run("tap bgClip.vback_btns\nwait 500");
  zoom(1);
  use(42, "place25.hitstobj25");
  // Two values joined: frame 1, then a count of 4. The hole stays as it was and no piece is spent.
  EXPECT_EQ(get("bgClip.baseImage.place25 frame") + get("@bgClip.gcout"), "14");
  EXPECT_EQ(get("@bgClip.dummy"), "none");
  run("tap bgClip.vback_btns\nwait 500\ntap bgClip.hit5\nwait 1000\ntap bgClip.baseImage.thing46");
  run("tap bgClip.vback_btns\nwait 500");
  zoom(1);
  const int holes[] = {27, 25, 29, 26, 28};
  for (int i = 0; i < 5; ++i) {
    int t = holes[i];
    std::string place = "place" + std::to_string(t);
    use(42, place + ".hitstobj" + std::to_string(t));
    EXPECT_EQ(get("bgClip.baseImage." + place + " frame"), "2");
    // The count falls by one with each hole, from 4 after the first drop to 0 after the fifth.
    // Item 42 stays held through the first four drops and leaves with the last.
    EXPECT_EQ(get("bgClip.storagedevice.stobj42.txt1 text"), std::to_string(4 - i));
    // A used hole offers no target for a second piece.
    EXPECT_EQ(get("bgClip.baseImage." + place + ".hitstobj" + std::to_string(t) + " exists"),
              "false");
    EXPECT_EQ(level().held(42), i < 4);
  }
  // gvarr became true with the fifth piece and must stay true after all the pieces are spent.
  EXPECT_EQ(get("@bgClip.gvarr"), "true");
}

TEST_F(Level3Rules, Place30TakesEitherGearAndEitherCogInItsFourStages) {
  // The partner of each first item comes from a fixed sum: the gears 9 and 10 add up to 19, the
  // cogs 35 and 36 to 71. Starting with 9 and 35 therefore leaves 71 - 35 = 36 and 19 - 9 = 10 for
  // the later stages.
  struct {
    int gearFirst, cogFirst;
  } cases[] = {{9, 35}, {10, 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gearFirst);
    restart();
    enter("bg5");
    give({9, 10, 35, 36});
    zoom(4);
    use(c.gearFirst, "place30.hitstobj30");
    EXPECT_EQ(get("bgClip.baseImage.place30 frame"), "1") << "refused before the five holes";
    // Flags 19 to 22 are four of the five needed. The gear must still be refused until flag 23
    // joins them.
    for (int o = 19; o <= 22; ++o) level().open[o] = true;
    use(c.gearFirst, "place30.hitstobj30");
    EXPECT_EQ(get("bgClip.baseImage.place30 frame"), "1");
    level().open[23] = true;
    use(c.gearFirst, "place30.hitstobj30");
    EXPECT_EQ(get("bgClip.baseImage.place30 frame"), "2");
    EXPECT_EQ(get("bgClip.baseImage.place30.hitstobj30 exists"), "false");
    // The cogs go on two separate targets, 31 and then 32, which brings the frame from 2 to 4. Two
    // taps on zs1 then lead through 5 to 6, where zs1 disappears and the remaining gear can go on
    // hitstobj33.
    use(c.cogFirst, "place30.hitstobj31");
    use(71 - c.cogFirst, "place30.hitstobj32");
    EXPECT_EQ(get("bgClip.baseImage.place30 frame"), "4");
    run("tap bgClip.baseImage.place30.zs1");
    EXPECT_EQ(get("bgClip.baseImage.place30 frame"), "5");
    run("tap bgClip.baseImage.place30.zs1");
    EXPECT_EQ(get("bgClip.baseImage.place30 frame"), "6");
    EXPECT_EQ(get("bgClip.baseImage.place30.zs1 exists"), "false");
    calls();
    use(19 - c.gearFirst, "place30.hitstobj33");
    EXPECT_EQ(get("bgClip.baseImage.place30 frame"), "7");
    EXPECT_TRUE(adAsked());
    EXPECT_EQ(run("inventory"), "");
  }
}

TEST_F(Level3Rules, TheCarouselTakesBothWheelsInEitherOrderThenTheLever) {
  for (int first : {15, 16}) {
    SCOPED_TRACE(first);
    restart();
    enter("bg3");
    give({15, 16, 17});
    zoom(1);
    // The lever comes first to show that the wheels' target refuses it. It must still be in the
    // strip for its own target, hitstobj13, at the end.
    use(17, "place12.hitstobj12");
    EXPECT_EQ(get("bgClip.baseImage.place12 frame"), "1");
    use(first, "place12.hitstobj12");
    EXPECT_EQ(get("bgClip.baseImage.place12 frame"), "2");
    EXPECT_EQ(get("@bgClip.open12"), "false");
    // The wheels 15 and 16 add up to 31, so this is whichever one was not used first. One wheel
    // gives frame 2 with open12 still false; the second gives frame 3 and sets it.
    use(31 - first, "place12.hitstobj12");
    EXPECT_EQ(get("bgClip.baseImage.place12 frame"), "3");
    EXPECT_EQ(get("@bgClip.open12"), "true");
    use(17, "place12.hitstobj13");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
    run("wait 900");
    EXPECT_EQ(get("bgClip.baseImage.sna frame"), "3");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  }
}

TEST_F(Level3Rules, TheBrassKeyZoomsBg1OutBeforeTheGateLockTurns) {
  give({12});
  zoom(6);
  calls();
  use(12, "place9.hitstobj9");
  EXPECT_TRUE(adAsked());
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  // The chain is checked at 500, 600 and 900 ms. stop_mc is hidden when the zoom-out ends, shown
  // again by 600 ms, and hidden for good once door2 has reached frame 2.
  run("wait 500");
  EXPECT_EQ(get("bgClip.baseImage scaleX"), "1");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false")
      << "the zoom-out's end, before the chain's third step";
  run("wait 100");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  run("wait 300");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  EXPECT_EQ(get("bgClip.baseImage.door2 frame"), "2");
  EXPECT_EQ(get("bgClip.baseImage.door2.zs1 tappable"), "true");
}

}  // namespace
}  // namespace l3test
