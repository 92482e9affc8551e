// Level 3's scene clips: the stage each one restores from the flags on entry, clips that rest
// until something moves them, delays that find their scene left, the boards' preconditions and
// the hole animations that hand out item 33 once.
#include "harness.hpp"

namespace l3test {
namespace {

// Drives the scenes of level 3 through the console, mostly by setting flags on the level and
// entering a scene so that its clips are built from them. Some tests read the clips right after
// entry. Others tap boards, holes and passages, then step through the delays that follow,
// sometimes leaving the scene in between. The level starts in bg1, so a test that sets flags for
// bg1 has to leave and come back before they show.
struct Level3Clips : Level3Game {};

// One row of the restore table: flags to set, the scene to enter and the frame expected of each
// clip.
struct Restore {
  const char* scene;
  std::function<void(level3::Level3&)> flags;
  // Paths are relative to bgClip.baseImage, and frames are text because get() answers in text.
  std::vector<std::pair<const char*, const char*>> expect;  // path in the picture, frame
};

// Besides the frame, the test checks that the clip stands still, since a clip that is on the right
// frame but playing would leave it a moment later.
TEST_F(Level3Clips, EachClipRestoresItsStageFromTheFlagsOnEntry) {
  const Restore cases[] = {
      {"bg1", [](auto& l) { l.open[1] = true; }, {{"cup1", "2"}}},
      {"bg1", [](auto& l) { l.use[11] = true; }, {{"cup2", "2"}}},
      {"bg1", [](auto& l) { l.use[11] = l.open[2] = true; }, {{"cup2", "3"}}},
      {"bg1", [](auto& l) { l.open[3] = true; }, {{"cup3", "2"}}},
      {"bg1", [](auto& l) { l.open[4] = true; }, {{"cup4", "1"}, {"cup4.puz", "2"}}},
      {"bg1", [](auto& l) { l.open[4] = l.open[10] = true; }, {{"cup4", "2"}, {"opener4", "2"}}},
      {"bg1", [](auto& l) { l.use[8] = true; }, {{"place8", "2"}}},
      {"bg1", [](auto& l) { l.use[9] = true; }, {{"place9", "5"}, {"door2", "2"}}},
      {"bg1", [](auto& l) { l.use[10] = true; }, {{"place10", "3"}}},
      {"bg1",
       [](auto& l) {
         // All six uses are needed for frame 2 of place1; the shelf test further down starts from
         // five and adds the sixth by hand.
         for (int k = 1; k <= 6; ++k) l.use[k] = true;
       },
       {{"place1", "2"}}},
      {"bg3", [](auto& l) { l.use[12] = true; }, {{"place12", "2"}, {"sna", "1"}}},
      {"bg3", [](auto& l) { l.use[12] = l.open[12] = true; }, {{"place12", "3"}}},
      {"bg3",
       [](auto& l) { l.use[12] = l.open[12] = l.use[13] = true; },
       {{"place12", "6"}, {"sna", "3"}}},
      {"bg3", [](auto& l) { l.use[13] = l.use[14] = true; }, {{"sna", "5"}}},
      {"bg3", [](auto& l) { l.use[15] = true; }, {{"place15", "4"}}},
      {"bg4", [](auto& l) { l.use[16] = true; }, {{"place16", "7"}}},
      {"bg4", [](auto& l) { l.use[16] = l.use[17] = true; }, {{"place16.hole", "2"}}},
      {"bg4",
       [](auto& l) { l.use[16] = l.use[17] = l.open[14] = true; },
       {{"place16.hole", "3"}, {"door2", "2"}}},
      {"bg4", [](auto& l) { l.use[18] = true; }, {{"place18", "2"}}},
      {"bg4", [](auto& l) { l.use[18] = l.open[16] = true; }, {{"place18", "3"}}},
      {"bg4",
       [](auto& l) { l.use[20] = l.use[22] = true; },
       {{"place19", "1"}, {"place19.s1", "1"}, {"place19.s2", "2"}, {"place19.s4", "2"}}},
      {"bg4",
       [](auto& l) {
         // All four sockets filled move the whole clip to frame 2. In the row above, with just 20
         // and 22 set, place19 stays on 1 while s2 and s4 show 2, so use[18 + k] belongs to socket
         // k.
         for (int k = 19; k <= 22; ++k) l.use[k] = true;
       },
       {{"place19", "2"}}},
      {"bg4", [](auto& l) { l.open[5] = l.open[6] = true; }, {{"cup5", "2"}, {"cup6", "2"}}},
      {"bg5", [](auto& l) { l.use[23] = true; }, {{"place23", "7"}}},
      {"bg5", [](auto& l) { l.use[23] = l.open[18] = true; }, {{"place23", "12"}}},
      {"bg5", [](auto& l) { l.use[24] = l.open[17] = true; }, {{"place24", "4"}}},
      {"bg5", [](auto& l) { l.use[26] = true; }, {{"place26", "2"}, {"place25", "1"}}},
      {"bg5", [](auto& l) { l.use[26] = l.open[20] = true; }, {{"place26", "3"}}},
      {"bg5", [](auto& l) { l.use[30] = l.use[31] = l.use[32] = true; }, {{"place30", "4"}}},
      {"bg7", [](auto& l) { l.use[35] = true; }, {{"place32", "60"}}},
      {"bg7", [](auto& l) { l.open[7] = true; }, {{"cup7", "2"}}},
      {"bg8", [](auto& l) { l.use[36] = true; }, {{"place33", "18"}}},
      {"bg8", [](auto& l) { l.use[37] = true; }, {{"place34", "2"}}},
      {"bg8", [](auto& l) { l.use[37] = l.open[34] = true; }, {{"place34", "3"}}},
      {"bg8", [](auto& l) { l.use[38] = true; }, {{"cup9", "8"}}},
      {"bg8", [](auto& l) { l.open[8] = true; }, {{"cup8", "2"}}},
  };
  for (const auto& c : cases) {
    // The table reuses the same flags in many combinations, so each row needs a new game.
    restart();
    c.flags(level());
    // Guarantees that the scene is built after the flags were set. bg1 already stands after a
    // restart, so its rows go by way of bg2; for the others bg1 is the stop before the scene under
    // test.
    enter(std::string(c.scene) == "bg1" ? "bg2" : "bg1");
    enter(c.scene);
    for (const auto& [path, frame] : c.expect) {
      SCOPED_TRACE(std::string(c.scene) + " " + path);
      EXPECT_EQ(get(std::string("bgClip.baseImage.") + path + " frame"), frame);
      EXPECT_EQ(get(std::string("bgClip.baseImage.") + path + " playing"), "false");
    }
  }
}

// Uses two entries: on the first the pickups are still there, on the second their flags say they
// were taken.
TEST_F(Level3Clips, ATakenPickupStaysHiddenOnTheNextEntry) {
  level().open[3] = true;
  enter("bg2");
  enter("bg1");
  run("tap bgClip.hit1\nwait 1000");  // bg1's cup3 is hidden from hit9 once open; tap it zoomed
  run("tap bgClip.sback_btn\nwait 500");
  // Set while bg1 is standing, so these flags take effect with the next time the scene is built.
  level().th[17] = true;
  level().th[11] = true;
  enter("bg2");
  enter("bg1");
  // cup3 is still open through open[3], so thing17 is hidden by its own flag and not by a closed
  // holder. thing11 lies directly in the picture and needs the same treatment.
  EXPECT_EQ(get("bgClip.baseImage.cup3.thing17 visible"), "false");
  EXPECT_EQ(get("bgClip.baseImage.thing11 visible"), "false");
}

// Records the frame of each listed clip, lets two seconds pass and compares. Checking the frame as
// well as the playing state also catches a clip that ran on and then stopped somewhere else.
TEST_F(Level3Clips, DialsTilesSocketsAndHoleRunsRestUntilMoved) {
  struct {
    const char* scene;
    std::vector<const char*> paths;
    // Left empty by the rows whose clips are there without any flag. Others need one: spr2 is
    // looked for with use[11] set, which puts cup2 on frame 2.
    std::function<void(level3::Level3&)> flags;
  } cases[] = {
      {"bg1", {"cup1.spr1.s1", "cup3.spr3.s4", "cup4.puz", "cup4.puz.s2", "place8", "place9"}, {}},
      {"bg1", {"cup2.spr2.s1", "cup2.spr2.s16"}, [](auto& l) { l.use[11] = true; }},
      {"bg4", {"place19.s1", "place19.s4", "cup5.spr5.s3", "cup6.spr6.s12", "door2"}, {}},
      {"bg5", {"ho1", "ho5", "place30", "passage"}, {}},
      {"bg7",
       {"place32", "place32.doo", "door", "cup7.spr7.s1"},
       [](auto& l) { l.use[35] = true; }},
      {"bg8", {"pla", "pla.ho1", "cup9", "cup8.spr8.s1", "fdoor"}, {}},
      {"bg8", {"cup9.spr9.s1"}, [](auto& l) { l.use[38] = true; }},
  };
  for (const auto& c : cases) {
    restart();
    // Calling an empty std::function throws std::bad_function_call, so rows without flags are
    // skipped here.
    if (c.flags) c.flags(level());
    enter(std::string(c.scene) == "bg1" ? "bg2" : "bg1");
    enter(c.scene);
    // Keeps the frames in the order of the paths, so that the second loop can pair them by index.
    std::vector<std::string> before;
    for (const char* p : c.paths)
      before.push_back(get(std::string("bgClip.baseImage.") + p + " frame"));
    // Long enough for a clip that plays by mistake to move off its first frame many times over.
    run("wait 2000");
    for (std::size_t i = 0; i < c.paths.size(); ++i) {
      SCOPED_TRACE(std::string(c.scene) + " " + c.paths[i]);
      std::string p = std::string("bgClip.baseImage.") + c.paths[i];
      EXPECT_EQ(get(p + " playing"), "false");
      EXPECT_EQ(get(p + " frame"), before[i]);
    }
  }
}

// Solving the lock leaves puz on its frame 2 while cup4 itself stays on 1 on a later visit, so the
// lock remains in view. Its dials must be dead there, while the lid beside it still takes taps.
TEST_F(Level3Clips, TheTicketBoxsLockOnItsOpenFrameHasNoLiveDials) {
  level().open[4] = true;
  enter("bg2");
  enter("bg1");
  run("tap bgClip.hit7\nwait 1000");
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(get("bgClip.baseImage.cup4.puz.s" + std::to_string(k) + " tappable"), "false");
  EXPECT_EQ(get("bgClip.baseImage.opener4.zs1 tappable"), "true") << "the lid, seen at factor 10";
}

// The ride needs two things at once: the solved lock and a tap on the lid made on this visit. The
// rows try one without the other both ways, then both together.
TEST_F(Level3Clips, TheRideReachesBg4OnlyWhileTheTicketBoxIsOpen) {
  struct {
    bool open4, opener;  // the box's lock solved; a tap on its lid on this visit
    const char* end;     // where the ride ends
  } cases[] = {{false, true, "bg1"}, {true, false, "bg1"}, {true, true, "bg4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.open4) + std::to_string(c.opener));
    restart();
    // Puts place8 on frame 2, from which the ride can be started.
    level().use[8] = true;
    level().open[4] = c.open4;
    enter("bg2");
    enter("bg1");
    // Holds in all rows, even with open4 set, because opening the lid is a step of its own on each
    // visit.
    EXPECT_EQ(get("bgClip.baseImage.cup4 frame"), "1") << "the lid stays shut on a later visit";
    // The lid stands just beside the ticket box's hit area, tappable unzoomed too.
    if (c.opener) run("tap bgClip.baseImage.opener4.zs1");
    // The lid is tapped in the first row too, but without the solved lock that tap must not set
    // open10.
    EXPECT_EQ(get("@bgClip.open10"), c.open4 && c.opener ? "true" : "false");
    run("tap bgClip.hit8\nwait 1000\ntap bgClip.baseImage.place8.zs1");
    // Leaves time for the whole ride, so that the scene read next is where it ended and not where
    // it started.
    run("wait 2500");
    EXPECT_EQ(run("scene"), c.end);
    // A ride that was turned away has to put place8 back on the frame it started from, ready for
    // another try.
    if (std::string(c.end) == "bg1") {
      EXPECT_EQ(get("bgClip.baseImage.place8 frame"), "2");
    }
  }
}

// One dial board with its solution and what it opens. Board and holder are separate paths because
// the frame that changes belongs to the clip around the dials.
struct BoardCase {
  const char* scene;
  int hit;
  const char* board;
  // Number of positions of a dial, which is also the number of taps that bring it round to where
  // it was.
  int states;
  // The position each dial has to show, counted from 1. Dials start on 1, so a dial needs one tap
  // fewer than its entry: {8, 2, 6, 4} takes 7, 1, 5 and 3 taps.
  std::vector<int> solution;
  // Applied only after the dials have been set, to show that the right positions alone open
  // nothing.
  std::function<void(level3::Level3&)> precondition;
  int openFlag;
  const char* holder;
  const char* opened;  // the holder's frame 300 ms after the solution
};

// Sets the right positions first without the precondition, then meets it and turns one dial all
// the way round. Meeting the precondition is not expected to open the board by itself; the check
// comes with a tap.
TEST_F(Level3Clips, EachDialBoardOpensItsHolderOnlyOnceItsPreconditionHolds) {
  const BoardCase cases[] = {
      {"bg1", 2, "cup1.spr1", 8, {8, 2, 6, 4}, [](auto& l) { l.cl[1] = true; }, 1, "cup1", "2"},
      {"bg1",
       9,
       "cup3.spr3",
       3,
       {2, 3, 2, 2},
       [](auto& l) { l.setStateFrame(2, 2); },
       3,
       "cup3",
       "2"},
      {"bg1",
       7,
       "cup4.puz",
       5,
       {5, 3, 2, 4},
       [](auto& l) { l.setStateFrame(1, 2); },
       4,
       "cup4",
       "2"},
      {"bg4", 4, "cup5.spr5", 5, {5, 4, 3, 2}, [](auto& l) { l.th[3] = true; }, 5, "cup5", "2"},
      {"bg7", 1, "cup7.spr7", 5, {5, 4, 3, 2}, [](auto& l) { l.cl[2] = true; }, 7, "cup7", "2"},
      {"bg8", 3, "cup8.spr8", 5, {5, 4, 3, 2}, [](auto& l) { l.use[36] = true; }, 8, "cup8", "2"},
      {"bg8", 2, "cup9.spr9", 5, {5, 4, 3, 2}, [](auto& l) { l.cl[3] = true; }, 9, "cup9", "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    restart();
    // The spr9 board is there once cup9 has reached the stage given by use[38], so the flag must
    // be set before the scene is entered.
    if (std::string(c.board) == "cup9.spr9") level().use[38] = true;
    // Some preconditions set the state frame of item 1 or 2, so those items are in hand before
    // that happens.
    give({1, 2, 3});
    enter(c.scene);
    zoom(c.hit);
    std::string board = std::string("bgClip.baseImage.") + c.board;
    // Brings dial k from 1 to its solution; the inner loop starts at 1 because the first position
    // needs no tap.
    for (int k = 1; k <= 4; ++k)
      for (int t = 1; t < c.solution[static_cast<std::size_t>(k - 1)]; ++t)
        run("tap " + board + ".s" + std::to_string(k));
    // As long as the delay after a real solution, so the flag would be set by now if the board had
    // accepted the dials.
    run("wait 300");
    EXPECT_EQ(get("@bgClip.open" + std::to_string(c.openFlag)), "false");
    // A full turn of the first dial, with the precondition met, solves it on the last tap.
    c.precondition(level());
    calls();
    // For cup1 this is 8 taps, taking the first dial from 8 through 1 to 7 and back to 8. The taps
    // in between leave it wrong, so the board is right again with the last one.
    for (int t = 0; t < c.states; ++t) run("tap " + board + ".s1");
    // The ad is asked for at once, while the flag and the holder's new frame wait for the 300 ms.
    EXPECT_TRUE(adAsked());
    EXPECT_EQ(get("@bgClip.open" + std::to_string(c.openFlag)), "false");
    run("wait 300");
    EXPECT_EQ(get("@bgClip.open" + std::to_string(c.openFlag)), "true");
    // This is the frame seen during the same visit. For cup4 it is 2, although a later entry with
    // just open[4] set shows it on 1 again.
    EXPECT_EQ(get(std::string("bgClip.baseImage.") + c.holder + " frame"), c.opened);
  }
}

// The delay between the solving tap and the flag outlives the scene. The flag must still arrive,
// but nothing of bg1 may be touched or shown in the scene that replaced it.
TEST_F(Level3Clips, ABoardSolvedJustBeforeTheSceneIsLeftStillSetsItsFlag) {
  level().cl[1] = true;
  zoom(2);
  // The taps for the solution 8, 2, 6, 4. The four counts differ, so the count itself picks the
  // dial: 7 for s1, 1 for s2, 5 for s3 and 3 for s4.
  for (int t : {7, 1, 5, 3})
    for (int k = 0; k < t; ++k)
      run("tap bgClip.baseImage.cup1.spr1.s" + std::to_string(t == 7   ? 1
                                                              : t == 1 ? 2
                                                              : t == 5 ? 3
                                                                       : 4));
  // Follows the last tap without a wait, so the board's 300 ms are still running when bg1 goes.
  enter("bg2");
  run("wait 600");
  EXPECT_EQ(get("@bgClip.open1"), "true");
  EXPECT_EQ(get("bgClip.hit1 visible"), "true") << "bg1's zoom-out shows nothing of bg2";
  // An input block left over from the old scene would lock the player out of bg2.
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  enter("bg1");
  // The holder's frame never had to change on the old clip; the flag is enough to build it open.
  EXPECT_EQ(get("bgClip.baseImage.cup1 frame"), "2");
}

// The opposite of the board above: here the delayed steps themselves are dropped, and the flags
// set at the moment of use are what bring the clip to its end stage on the next entry.
TEST_F(Level3Clips, AChainWhoseSceneWasLeftDoesNothingMore) {
  // place10's single step has no blocker: the player may leave bg1 meanwhile.
  give({41});
  zoom(4);
  run("tap bgClip.storagedevice.stobj41\ntap bgClip.baseImage.place10.hitstobj10");
  enter("bg2");
  run("wait 1000");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  enter("bg1");
  // Frame 3 is the stage that use[10] restores, so the use was recorded before the scene was left.
  EXPECT_EQ(get("bgClip.baseImage.place10 frame"), "3");
  // The shelf's completion likewise: left within its 300 ms, it opens on the next entry.
  restart();
  level().open[1] = true;
  // Five of the six places are filled, which makes the next use the one that completes the shelf.
  for (int k = 1; k <= 5; ++k) level().use[k] = true;
  give({21});
  enter("bg2");
  enter("bg1");
  zoom(1);
  // Empties the record before the use, so that the ad check looks at the completing use alone.
  calls();
  run("tap bgClip.storagedevice.stobj21\ntap bgClip.baseImage.place1.ss6.tgt.hitstobj6");
  enter("bg2");
  run("wait 300");
  // The ad belongs to the completion step, which must not run once bg1 has gone.
  EXPECT_FALSE(adAsked());
  enter("bg1");
  EXPECT_EQ(get("bgClip.baseImage.place1 frame"), "2");
}

// Starts the five holes either all at once or 400 ms apart. At 400 ms they start at 0, 400, 800,
// 1200 and 1600; with runs of about 1000 ms the first two end before the fifth starts, so the
// third, ending near 1800, is the one that counts.
TEST_F(Level3Clips, OnlyTheFirstHoleRunToEndAfterTheFifthStartHandsOutItem33) {
  struct {
    int gapMs;  // between the taps on the five holes
  } cases[] = {{0}, {400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gapMs);
    restart();
    // Together these put place23 on the stage it has before the holes are played, frame 12.
    level().use[23] = level().open[18] = true;
    for (int t = 25; t <= 29; ++t) level().use[t] = true;
    enter("bg5");
    zoom(1);
    for (int t = 25; t <= 29; ++t) {
      // Checked just before the last tap: in the spaced row two runs have already ended by then,
      // and they must not have opened anything.
      if (t == 29) {
        EXPECT_EQ(get("@bgClip.open27"), "false");
      }
      run("tap bgClip.baseImage.place" + std::to_string(t) + ".zs1\nwait " +
          std::to_string(c.gapMs));
    }
    // Read one gap after the fifth tap. With no gap no run has ended yet, so false; with 400 the
    // product is 1600, past the 1000 a run takes, so true.
    EXPECT_EQ(get("@bgClip.open27"), c.gapMs * 4 >= 1000 ? "true" : "false");
    // Lets the remaining runs finish too, since a second hand-out could come only from them.
    run("wait 1500");
    EXPECT_EQ(get("@bgClip.open27"), "true");
    EXPECT_EQ(get("@bgClip.th33"), "true");
    // A single 33 in the list shows that the later runs added nothing.
    EXPECT_EQ(run("inventory"), "33");
    EXPECT_EQ(get("bgClip.baseImage.place23 frame"), "14");
  }
}

// Checks three things that must not start yet: a hole, the passage out of bg5 and the door of bg7.
TEST_F(Level3Clips, TheHolesAndThePassageWaitForTheirFlags) {
  level().use[25] = true;
  enter("bg5");
  zoom(1);
  run("tap bgClip.baseImage.place25.zs1");
  // Joins two answers so that one comparison covers both: the clip stays on frame 2 and open19 is
  // still false.
  EXPECT_EQ(get("bgClip.baseImage.place25 frame") + get("@bgClip.open19"), "2false");
  EXPECT_EQ(get("bgClip.baseImage.ho1 playing"), "false");
  // Zooms back out first, because the passage is tapped in the whole picture; the last wait gives
  // a wrongly started change of scene time to show.
  run("tap bgClip.vback_btns\nwait 500\ntap bgClip.baseImage.passage.zs1\nwait 1000");
  EXPECT_EQ(run("scene"), "bg5");
  enter("bg7");
  run("wait 1600\ntap bgClip.baseImage.door.zs1\nwait 2000");
  EXPECT_EQ(run("scene"), "bg7") << "the door waits for the wagon's board";
}

}  // namespace
}  // namespace l3test
