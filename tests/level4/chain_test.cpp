// The mechanisms of several clips: the stamp card and its stations, the bats, the relay chain,
// the dial locks and the exit; runs cut short by a scene change, and runs and panels that must
// not lift each other's blockers.
#include "harness.hpp"

namespace l4test {
namespace {

struct Level4Chain : Level4Game {
  // Bat k armed with the ball and played with the tokens, zoomed onto it.
  void playBat(int k) {
    // Bat k is seen from its own hit area, and its two drop targets are numbered from k. For k = 3
    // the zoom goes to hit area 12, item 34 goes on hitstobj38 and item 29 on hitstobj53.
    const int hits[] = {2, 8, 12};
    zoom(hits[k - 1]);
    std::string bat = "baseImage.bat" + std::to_string(k);
    // The ball has to go on first: it moves the bat to frame 2, and the tokens dropped after it
    // start the run.
    use(34, bat + ".hitstobj" + std::to_string(35 + k));
    use(29, bat + ".hitstobj" + std::to_string(50 + k));
  }
  void zoomOutOfBg6() { run("tap bgClip.back_btnj\nwait 500"); }
};

TEST_F(Level4Chain, AStampStationStampsTheCardDuringItsRunAndGivesItBack) {
  give({8});
  enter("bg2");
  zoom(12);
  use(8, "baseImage.place18.hitstobj18");
  // Right after the drop the card has left the bar and the blocker is up, but nothing is stamped
  // yet: kn still stands at frame 1.
  EXPECT_EQ(get("bgClip.storagedevice.stobj8 visible"), "false");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  EXPECT_EQ(get("bgClip.baseImage.place18.kn frame"), "1");
  // The stamp falls at frame 18, five frames before the run ends, so the card's new state is
  // checked while the card itself is still away.
  run("until bgClip.baseImage.place18 frame 18 1000");
  EXPECT_EQ(get("bgClip.storagedevice.stobj8.obj8 frame"), "2");
  EXPECT_EQ(get("bgClip.baseImage.place18.kn frame"), "2");
  // Frame 23 ends the run. The card comes back and the blocker drops in the same step, which is
  // what makes thing31 reachable.
  run("until bgClip.baseImage.place18 frame 23 1000");
  EXPECT_EQ(get("bgClip.storagedevice.stobj8 visible"), "true");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  EXPECT_EQ(get("bgClip.baseImage.place18.thing31 tappable"), "true");
}

TEST_F(Level4Chain, RunsCutShortByASceneChangeStillHandBackAndCount) {
  struct {
    const char* scene;
    int hit;
    int item;
    const char* target;
    const char* clip;
    int done;
    // The lambdas capture nothing and get the fixture as an argument. Both cases ask for the item
    // back; the stamp card must also have its stamp, although the run never got as far as stamping
    // it.
    std::function<void(Level4Chain&)> check;
  } cases[] = {
      {"bg2", 11, 8, "place17.hitstobj17", "place17", 23,
       [](Level4Chain& t) {
         EXPECT_EQ(t.get("bgClip.storagedevice.stobj8 visible"), "true");
         EXPECT_EQ(t.get("bgClip.storagedevice.stobj8.obj8 frame"), "2");
       }},
      {"bg2", 9, 20, "place13.hitstobj13", "place13", 35,
       [](Level4Chain& t) { EXPECT_EQ(t.get("bgClip.storagedevice.stobj20 visible"), "true"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.clip);
    restart();
    give({c.item});
    enter(c.scene);
    zoom(c.hit);
    use(c.item, std::string("baseImage.") + c.target);
    run("wait 200");
    enter("bg1");  // as a scene change in the middle of the run
    // The run that raised this blocker is gone with its scene, so the scene change has to lower
    // it; otherwise it would stay up over bg1.
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
    // Entering again builds the clip anew, so it can stand at its last frame only if the use was
    // recorded although the run was cut short.
    enter(c.scene);
    EXPECT_EQ(get(std::string("bgClip.baseImage.") + c.clip + " frame"), std::to_string(c.done));
    c.check(*this);
  }
}

TEST_F(Level4Chain, APanelOpenedAndClosedDuringARunLeavesTheRunCovered) {
  give({20, 1});
  enter("bg2");
  zoom(9);
  use(20, "baseImage.place13.hitstobj13");
  // The run and the open panel now both need panel_stop_mc. Closing the panel must not lower it
  // while the run still goes on, and the end of the run must not lower it while a panel is open.
  run("tap bgClip.storagedevice.stobj1\nwait 500");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  run("tap bgClip.panel1.close1\nwait 100");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  // A tap that gets through is answered with a text starting with "ok". rfind with position 0
  // returns 0 just for such a text, so "not 0" means that the tap was refused.
  EXPECT_NE(reply("tap bgClip.pback_btn").rfind("ok", 0), 0u) << "the back button is covered";
  // A panel open when a run ends stays covered behind, until it is closed.
  run("tap bgClip.storagedevice.stobj1\nuntil bgClip.baseImage.place13 frame 35 2000");
  // Here the order is reversed: the run has ended at frame 35, and the panel alone keeps the
  // blocker up until it is closed.
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  EXPECT_NE(reply("tap bgClip.pback_btn").rfind("ok", 0), 0u) << "the back button is covered";
  run("tap bgClip.panel1.close1\nwait 100");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
}

TEST_F(Level4Chain, ThreeBatRunsOnThreeBatsGiveThePrizeOnTheThird) {
  give({34, 29});
  enter("bg6");
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    playBat(k);
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
    // The frame of the tokens' icon follows the number of plays: 2 after the first, 3 after the
    // second, 4 after the third. Tests that start at the third bat set frame 3 by hand for this
    // reason.
    EXPECT_EQ(get("bgClip.storagedevice.stobj29.obj29 frame"), std::to_string(k + 1));
    if (k == 3) {
      EXPECT_EQ(held(), "") << "the third play takes the tokens and the ball";
    }
    // A bat without the prize comes to rest at frame 29, the third one played at frame 30, where
    // thing28 lies.
    run("until bgClip.baseImage.bat" + std::to_string(k) + " frame " + (k == 3 ? "30" : "29") +
        " 2000");
    EXPECT_EQ(get("@bgClip.ballid"), std::to_string(k));
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
    // After the first two plays both items are back in their old order, ready for the next bat.
    // After the third there is nothing to give back.
    if (k < 3) {
      EXPECT_EQ(held(), "34 29");
      EXPECT_EQ(get("bgClip.storagedevice.stobj34 visible"), "true");
      zoomOutOfBg6();
    }
  }
  EXPECT_EQ(get("@bgClip.pan3"), "true");
  run("tap bgClip.baseImage.bat3.thing28");
  EXPECT_EQ(held(), "28");
  zoomOutOfBg6();
  // Zooming out normally returns a ball left on a bat. After the third play the ball is used up,
  // so the same button must not bring it back.
  EXPECT_EQ(get("bgClip.storagedevice.stobj34 visible"), "false");
  // Leaving and entering again rebuilds the bats from the flags: the first rests at 29, the third
  // at 30, and the prize already taken stays hidden.
  enter("bg5");
  enter("bg6");
  EXPECT_EQ(get("bgClip.baseImage.bat1 frame"), "29");
  EXPECT_EQ(get("bgClip.baseImage.bat3 frame"), "30");
  EXPECT_EQ(get("bgClip.baseImage.bat3.thing28 visible"), "false");
}

TEST_F(Level4Chain, TheThirdTokenPlayTakesTheBallFromWhereverTheTokensLeftIt) {
  // The tokens before the ball, so that the tokens' removal moves the ball up a slot.
  give({29, 34, 1});
  // Flags 51 and 52 are the token targets of bats 1 and 2 (50 + k), so the level counts two plays
  // and bat 3 becomes the third.
  level().use[51] = level().use[52] = true;
  enter("bg6");
  // The tokens' state has to agree with the two plays set above: frame k + 1 is 3 for k = 2.
  level().setStateFrame(29, 3);
  playBat(3);
  // The slots go from 29 34 1 to 34 1 when the tokens leave, then to 1 when the ball leaves.
  // Removing the ball by the slot it had before, slot 2, would take item 1 instead.
  EXPECT_EQ(held(), "1");
  EXPECT_EQ(level().slotObject(1), 1);
  EXPECT_EQ(level().slotFree(2), 0);
  // The icon must have moved along with the slot number, so it is compared with the position of
  // slot 1.
  EXPECT_EQ(get("bgClip.storagedevice.stobj1 x"), get("bgClip.storagedevice.pos1 x"));
}

TEST_F(Level4Chain, ABatRunCutShortIsCountedWhenTheBatIsBuiltAgain) {
  give({34, 29});
  level().use[51] = level().use[52] = true;  // bats 1 and 2 played, their runs cut short
  enter("bg6");
  // No run was played in this test, so the count of 2 comes from the flags alone, as the bats are
  // built.
  EXPECT_EQ(get("@bgClip.ballid"), "2");
  EXPECT_EQ(get("bgClip.baseImage.bat1 frame"), "29");
  level().setStateFrame(29, 3);
  playBat(3);
  run("wait 200");
  enter("bg5");  // the third run cut short
  enter("bg6");
  // The third run never reached its end, yet the rebuilt bat counts it, rests at its prize frame
  // and offers thing28. Without this the prize would be lost, as the ball and tokens are already
  // spent.
  EXPECT_EQ(get("@bgClip.ballid"), "3");
  EXPECT_EQ(get("bgClip.baseImage.bat3 frame"), "30");
  EXPECT_EQ(get("@bgClip.pan3"), "true");
  EXPECT_EQ(get("bgClip.baseImage.bat3.thing28 visible"), "true");
}

TEST_F(Level4Chain, TheBallLeftOnABatComesBackWithTheBackButton) {
  give({34});
  enter("bg6");
  zoom(2);
  use(34, "baseImage.bat1.hitstobj36");
  EXPECT_EQ(get("bgClip.baseImage.bat1 frame"), "2");
  EXPECT_EQ(get("bgClip.storagedevice.stobj34 visible"), "false");
  // The first press of the back button only zooms out, and that is the moment the ball returns to
  // the bar.
  zoomOutOfBg6();
  EXPECT_EQ(get("bgClip.storagedevice.stobj34 visible"), "true");
  // Unzoomed, the same button leaves for bg5, and hhk leads back to bg6. The bat is then rebuilt
  // at frame 1, because a ball without tokens leaves no play behind.
  run("tap bgClip.back_btnj\nwait 0\ntap bgClip.hhk\nwait 0");
  EXPECT_EQ(get("bgClip.baseImage.bat1 frame"), "1");
  EXPECT_EQ(held(), "34");
}

TEST_F(Level4Chain, TheRelaysRunOneAfterAnotherCoveredAndOpenTheHatch) {
  give({17, 9});
  enter("bg4");
  use(17, "baseImage.place27.hitstobj27");
  EXPECT_EQ(get("bgClip.baseImage.place27 frame"), "2");
  use(9, "baseImage.place27.hitstobj28");
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // The four relays are followed in turn, each to its frame 20. The blocker must still be up at
    // the end of each one, with no gap between two runs where a tap could get in.
    run("until bgClip.baseImage.place27.bw" + std::to_string(n) + " frame 20 2000");
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  }
  // After the last relay place27 moves to frame 3 and place29 starts by itself. The blocker goes
  // down only when that clip has reached frame 36.
  run("until bgClip.baseImage.place27 frame 3 2000");
  EXPECT_EQ(get("bgClip.baseImage.place29 playing"), "true");
  run("until bgClip.baseImage.place29 frame 36 2000");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  run("tap bgClip.baseImage.place29.thing20");
  // Item 17 is used up by the socket, while item 9 comes back after the chain.
  EXPECT_EQ(held(), "9 20");
  run("tap bgClip.baseImage.place29.zs1");
  // This way out raises panel_stop_mc and not stop_mc, and the blocker has to be down again once
  // bg5 is there.
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  run("until scene bg5 2000");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
}

TEST_F(Level4Chain, TheCupLocksOpenOnlyWithTheirConditionAndOnce) {
  struct {
    const char* lock;
    const char* cup;
    // What must hold before the lock opens: flag 33 for the first lock, the letter at its second
    // state for the second.
    Flags ready;
    int flag;
    int gives;
  } cases[] = {
      {"spp1", "cup1", [](auto& l) { l.use[33] = true; }, 4, 29},
      {"spp2", "cup2", [](auto& l) { l.setStateFrame(5, 2); }, 5, 34},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.lock);
    restart();
    give({5});
    enter("bg5");
    std::string lock = std::string("bgClip.baseImage.") + c.cup + "." + c.lock;
    run("tap " + lock + ".s1");
    EXPECT_EQ(get(lock + ".s1 frame"), "1") << "not live in its first 100 ms";
    run("wait 100");
    // 2 3 4 before the condition holds does not open; after it, the next tap that leaves the
    // dials at 2 3 4 does (four taps on one dial).
    run("tap " + lock + ".s1\ntap " + lock + ".s2\ntap " + lock + ".s2\ntap " + lock + ".s3\ntap " +
        lock + ".s3\ntap " + lock + ".s3");
    // The dials start at 1, so one, two and three taps have set them to 2, 3 and 4.
    EXPECT_EQ(get(lock + ".s3 frame"), "4");
    // A solved lock opens within 300 ms, so after 400 ms a closed one has really refused the code.
    run("wait 400");
    EXPECT_EQ(get(std::string("@bgClip.open") + std::to_string(c.flag)), "false");
    c.ready(level());
    calls();
    // A dial has four positions: the taps take s1 from 2 through 3, 4 and 1 back to 2, and the
    // last one completes the code with the condition now true.
    for (int i = 0; i < 4; ++i) run("tap " + lock + ".s1");
    EXPECT_TRUE(adAsked());
    EXPECT_EQ(get(lock + ".s1 frame"), "2");
    // On a live dial this tap would turn 2 into 3.
    run("tap " + lock + ".s1");
    EXPECT_EQ(get(lock + ".s1 frame"), "2") << "inert once solved";
    run("wait 300");
    EXPECT_EQ(get(std::string("@bgClip.open") + std::to_string(c.flag)), "true");
    EXPECT_EQ(get(std::string("bgClip.baseImage.") + c.cup + " frame"), "2");
    // The second lock takes the letter, item 5, as it opens; the first leaves it in the bar.
    EXPECT_EQ(held(), c.flag == 5 ? "" : "5");
  }
}

TEST_F(Level4Chain, TheLetterTakenByItsLockWhileItsPanelIsOpenDoesNotComeBack) {
  give({5, 8});
  level().setStateFrame(5, 2);
  enter("bg5");
  run("wait 100");
  std::string lock = "bgClip.baseImage.cup2.spp2";
  run("tap " + lock + ".s1\ntap " + lock + ".s2\ntap " + lock + ".s2\ntap " + lock + ".s3\ntap " +
      lock + ".s3\ntap " + lock + ".s3");
  // The code is complete but the lock needs a moment to open. The letter's panel is opened in that
  // time, so the lock takes away an item whose panel is on screen.
  run("tap bgClip.storagedevice.stobj5\nwait 500");
  EXPECT_EQ(held(), "8");
  // Closing panel 5 normally puts the letter back in the bar. Here the letter is already gone, and
  // item 8 has moved up to the first slot and must stay there.
  run("tap bgClip.panel5.close5\nwait 500");
  EXPECT_EQ(get("bgClip.storagedevice.stobj5 visible"), "false");
  EXPECT_EQ(held(), "8");
  EXPECT_EQ(get("bgClip.storagedevice.stobj8 x"), get("bgClip.storagedevice.pos1 x"));
}

TEST_F(Level4Chain, TheOpenExitEndsTheLevelOnceAndOpensLevel5) {
  level().use[35] = true;
  enter("bg5");
  EXPECT_EQ(get("bgClip.baseImage.place35 frame"), "85");
  run("tap bgClip.baseImage.place35.zs1");
  // Frame 85 is where the opened exit waits, and the tap moves it on to 86 at once.
  EXPECT_EQ(get("bgClip.baseImage.place35 frame"), "86");
  EXPECT_EQ(get("options visible"), "false");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  // A second tap must not get through, or the end of the level would run twice.
  EXPECT_NE(reply("tap bgClip.baseImage.place35.zs1").rfind("ok", 0), 0u);
  run("wait 400");
  // The unlocked level is checked both in the running game and in the save, as either could be
  // updated without the other.
  EXPECT_EQ(get("@selectCnt"), "5");
  EXPECT_EQ(get("save selectCnt"), "5");
  run("until screen levelpage 4000");
}

}  // namespace
}  // namespace l4test

namespace l4test {
namespace {

struct Level4Puzzle : Level4Game {
  std::string board = "bgClip.baseImage.pla.spp3";
  // Flag 7 brings pla to its frame 2, the one that holds the board, so it must be set before bg2
  // is built.
  void openCabinet() {
    level().open[7] = true;
    enter("bg2");
    zoom(2);
  }
  // Piece k up its bay, along the corridor and up the bay of hole `hole`, then released.
  void slide(int k, int hole) {
    // These are x positions: where pieces 1 to 3 start and where holes 1 to 3 lie. slide(3, 1)
    // therefore takes a piece from 460 to 710.
    const int home[] = {160, 310, 460}, holes[] = {710, 860, 1010};
    int x = home[k - 1], to = holes[hole - 1];
    // The pointer goes through the corners of the track: up to y 320, across at that height, then
    // up to 230 in the hole. A straight line to the hole would leave the track, and the piece
    // would glide back.
    run("press " + board + ".s" + std::to_string(k) + "\nhoverat " + std::to_string(x) +
        " 320\nhoverat " + std::to_string(to) + " 320\nhoverat " + std::to_string(to) +
        " 230\nrelease");
  }
};

TEST_F(Level4Puzzle, ThreePiecesInTheHolesOpenTheCabinetOntoTheGateHandle) {
  openCabinet();
  calls();
  // Pieces 3 and 1 go into each other's holes, since any piece may fill any hole. Two filled holes
  // must not open the cabinet yet.
  slide(3, 1);
  slide(1, 3);
  EXPECT_EQ(get("@bgClip.open15"), "false");
  EXPECT_FALSE(adAsked());
  slide(2, 2);
  EXPECT_EQ(get("@bgClip.open15"), "true");
  EXPECT_EQ(get("bgClip.baseImage.pla frame"), "3");
  EXPECT_TRUE(adAsked());
  EXPECT_EQ(get("bgClip.baseImage.pla.holder12.thing12 tappable"), "true");
}

TEST_F(Level4Puzzle, APieceOffTheTrackGlidesBackAndABoardLeftUnsolvedStartsAgain) {
  openCabinet();
  // The second point, at y 420, lies well below the corridor at 320, so the piece is lost from the
  // track halfway.
  run("press " + board + ".s1\nhoverat 160 320\nhoverat 400 420");
  run("press " + board + ".s2");  // no second piece while the first glides back
  run("wait 1000");
  EXPECT_EQ(get(board + ".s1 x"), "160");
  EXPECT_EQ(get(board + ".s2 x"), "310");
  // A filled hole hides its hit area, which makes hit1 the sign of whether the board remembers the
  // piece.
  slide(1, 1);
  EXPECT_EQ(get(board + ".hit1 visible"), "false");
  run("tap bgClip.pback_btn\nwait 500");
  // The board is rebuilt by leaving bg2 and coming back. Only the solved state is kept in a flag,
  // so a single placed piece is back at its start, x 160.
  enter("bg1");
  enter("bg2");
  zoom(2);
  EXPECT_EQ(get(board + ".hit1 visible"), "true");
  EXPECT_EQ(get(board + ".s1 x"), "160");
}

}  // namespace
}  // namespace l4test
