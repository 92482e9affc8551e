// Level 5's boards: the dial locks and their preconditions, the select-and-step board, the nine
// dials of the puzzle screen with their values, their cover and their step back to the boathouse,
// and the chest's swap board that does not look at tiles 13 and 16.
#include <functional>
#include <string>

#include "framework/dial_board.hpp"
#include "harness.hpp"

namespace l5test {
namespace {

struct Level5Boards : Level5Game {
  void taps(const std::string& dial, int n) {
    for (int k = 0; k < n; ++k) run("tap " + dial);
  }
};

TEST_F(Level5Boards, ALockAtItsSolutionOpensOnlyOnceItsPreconditionHolds) {
  struct {
    const char* scene;
    int hit;
    const char* board;  // below the scene picture
    int dials, states;
    std::vector<int> solution;
    std::function<void(Level5Boards&)> precondition;
    int flag;
    const char* holder;
    const char* openFrame;
  } cases[] = {
      {"bg2",
       9,
       "cup1.scsol3",
       4,
       5,
       {2, 3, 5, 4},
       [](auto& t) { t.level().setStateFrame(1, 4); },
       1,
       "cup1",
       "2"},
      {"bg6",
       7,
       "cup1.scsol4",
       4,
       5,
       {2, 3, 5, 4},
       [](auto& t) { t.level().setStateFrame(3, 2); },
       2,
       "cup1",
       "2"},
      {"bg2",
       12,
       "cup3.scsol7",
       3,
       4,
       {2, 3, 4},
       [](auto& t) { t.level().cl[1] = true; },
       28,
       "cup3",
       "9"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.board);
    restart();
    give({1, 3});
    level().open[7] = level().open[8] = level().open[9] = true;
    enter(c.scene);
    zoom(c.hit);
    std::string board = "bgClip.baseImage." + std::string(c.board);
    for (int k = 1; k <= c.dials; ++k)
      taps(board + ".s" + std::to_string(k), c.solution[k - 1] - 1);
    run("wait 300");
    EXPECT_EQ(get("@bgClip.open" + std::to_string(c.flag)), "false");
    c.precondition(*this);
    // A full turn of the last dial brings it back to the solution with the precondition met.
    calls();
    taps(board + ".s" + std::to_string(c.dials), c.states);
    EXPECT_NE(calls().find("ad1.interstitial"), std::string::npos);
    EXPECT_EQ(get(board + ".s1 tappable"), "true");
    run("tap " + board + ".s1");
    EXPECT_EQ(get(board + ".s1 frame"), std::to_string(c.solution[0]));
    run("wait 300");
    EXPECT_EQ(get("@bgClip.open" + std::to_string(c.flag)), "true");
    EXPECT_EQ(get("bgClip.baseImage." + std::string(c.holder) + " frame"), c.openFrame);
  }
  // The hub's lock took the music box, the island's the lantern.
}

TEST_F(Level5Boards, TheCasketsLockOpensTheCasket) {
  give({6});
  openPanel(6);
  run("tap bgClip.panel6.objj.zs1");
  taps("bgClip.panel6.objj.scsol2.s1", 3);
  taps("bgClip.panel6.objj.scsol2.s2", 3);
  taps("bgClip.panel6.objj.scsol2.s4", 3);
  run("wait 299");
  EXPECT_EQ(get("bgClip.panel6.objj frame"), "3");
  run("wait 1");
  EXPECT_EQ(get("bgClip.panel6.objj frame"), "2");
  EXPECT_EQ(get("bgClip.storagedevice.stobj6.obj6 frame"), "2");
  run("tap bgClip.panel6.objj.thing3");
  closePanel(6);
  EXPECT_EQ(get("@bgClip.inventoryIds"), "3");
}

TEST_F(Level5Boards, CupTwosBoardStepsOnlyTheDialItsSelectButtonChose) {
  level().use[12] = level().use[13] = true;
  enter("bg2");
  zoom(11);
  const std::string b = "bgClip.baseImage.cup2.scsol6.";
  // Before any dial is chosen the step button only moves.
  run("tap " + b + "sk1");
  EXPECT_EQ(get(b + "sk1.s playing"), "true");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(get(b + "puz.s" + std::to_string(k) + " frame"), "1");
  // Four taps on the select button come round to dial 1 again.
  for (int k : {1, 2, 3, 1}) {
    run("tap " + b + "sk2");
    EXPECT_EQ(level().childAs<framework::DialBoard>("baseImage.cup2.scsol6")->selected(), k);
    EXPECT_NE(get(b + "puz.s" + std::to_string(k) + " glow"), "none");
  }
  EXPECT_EQ(get(b + "puz.s3 glow"), "none");
  taps(b + "sk1", 5);
  run("tap " + b + "sk2");
  taps(b + "sk1", 8);  // round the six states and on to 3
  EXPECT_EQ(get(b + "puz.s2 frame"), "3");
  run("wait 300");
  EXPECT_EQ(get("@bgClip.open4"), "true");
  EXPECT_EQ(get("bgClip.baseImage.cup2 frame"), "3");
}

struct Level5Puzzle : Level5Game {
  void toPuzzle() {
    level().use[25] = true;
    enter("bg5");
    zoom(2);
    run("tap bgClip.baseImage.place25.zss1\nuntil scene bg7 0\nwait 0");
  }
  // Taps on the puzzle screen's dials, each waiting out its cover.
  void turn(int dial, int times) {
    for (int k = 0; k < times; ++k)
      run("tap bgClip.scsol5.s" + std::to_string(dial) + "\nwait 500");
  }
  // The solution from the start: the last tap waits `lastWait` instead of its whole cover.
  void turnToSolution(int lastWait = 500) {
    const int taps[] = {1, 2, 3, 3, 1, 2, 2, 3, 1};
    for (int d = 1; d <= 9; ++d) turn(d, d == 9 ? taps[d - 1] - 1 : taps[d - 1]);
    run("tap bgClip.scsol5.s9\nwait " + std::to_string(lastWait));
  }
};

TEST_F(Level5Puzzle, EachTapStepsALevelValueBehindTheCoverAndTheValuesOutliveTheScreen) {
  toPuzzle();
  run("tap bgClip.scsol5.s4");
  EXPECT_EQ(get("@bgClip.pa4"), "2");
  EXPECT_EQ(get("bgClip.scsol5.s4 playing"), "true");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  EXPECT_EQ(get("bgClip.back_btnx tappable"), "false");
  EXPECT_EQ(get("bgClip.scsol5.s5 tappable"), "false");
  run("wait 499");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  run("wait 1");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  turn(4, 3);
  EXPECT_EQ(get("@bgClip.pa4"), "1");
  turn(9, 2);
  run("tap bgClip.back_btnx\nuntil scene bg5 0\nwait 0");
  EXPECT_EQ(get("bgClip.baseImage.display.s9 frame"), "3");
  zoom(2);
  run("tap bgClip.baseImage.place25.zss1\nuntil scene bg7 0\nwait 0");
  EXPECT_EQ(get("@bgClip.pa9"), "3");
  EXPECT_EQ(get("bgClip.scsol5.s9 frame"), "1");
}

TEST_F(Level5Puzzle, APanelOpenedAndClosedWhileADialTurnsLeavesTheScreenCovered) {
  give({6});
  toPuzzle();
  // Both within the half second a dial turns for.
  run("tap bgClip.scsol5.s2\nwait 50\ntap bgClip.storagedevice.stobj6\nwait 200");
  EXPECT_EQ(get("@bgClip.panelvar1"), "true");
  run("tap bgClip.panel6.close6\nwait 0");
  EXPECT_EQ(get("@bgClip.panelvar1"), "false");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  EXPECT_EQ(get("bgClip.scsol5.s1 tappable"), "false");
  run("until bgClip.panel_stop_mc visible false 500\nwait 500");
  EXPECT_EQ(get("bgClip.scsol5.s1 tappable"), "true");
}

TEST_F(Level5Puzzle, WithoutTheTicketATapChangesNoValueButIsStillTested) {
  toPuzzle();
  level().use[25] = false;
  run("tap bgClip.scsol5.s1");
  EXPECT_EQ(get("@bgClip.pa1"), "1");
  EXPECT_EQ(get("bgClip.scsol5.s1 playing"), "false");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  for (int d = 1; d <= 9; ++d)
    level().pa[static_cast<std::size_t>(d)] = std::vector<int>{0, 2, 3, 4, 4, 2, 3, 3, 4, 2}[d];
  run("tap bgClip.scsol5.s1\nwait 500");
  EXPECT_EQ(get("@bgClip.pa1"), "2");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  run("wait 600");
  EXPECT_EQ(get("@bgClip.open3"), "true");
  EXPECT_EQ(level().currentLabel(), "bg5");
}

TEST_F(Level5Puzzle, SolvedItCoversTheScreenAndReturnsToTheBoathouse) {
  toPuzzle();
  calls();
  turnToSolution(499);
  EXPECT_EQ(get("@bgClip.open3"), "false");
  run("wait 1");
  EXPECT_NE(calls().find("ad1.interstitial"), std::string::npos);
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  // The dials stay live, under the cover.
  EXPECT_EQ(get("bgClip.scsol5.s1 tappable"), "false");
  run("wait 599");
  EXPECT_EQ(level().currentLabel(), "bg7");
  run("wait 1");
  EXPECT_EQ(get("@bgClip.open3"), "true");
  EXPECT_EQ(level().currentLabel(), "bg5");
  run("wait 0");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  EXPECT_EQ(get("bgClip.baseImage.display frame"), "2");
}

TEST_F(Level5Puzzle, ItsStepBackActsOnlyWhileThePuzzleScreenIsShown) {
  toPuzzle();
  turnToSolution();
  // Left before the step: the puzzle counts as solved, and the level stays where it went.
  level().goScene("bg6");
  run("wait 600");
  EXPECT_EQ(get("@bgClip.open3"), "true");
  EXPECT_EQ(level().currentLabel(), "bg6");
}

TEST_F(Level5Boards, TheChestsPictureIsWholeWithTilesThirteenAndSixteenExchanged) {
  for (bool exchanged : {false, true}) {
    SCOPED_TRACE(exchanged ? "13 and 16 exchanged" : "every tile home");
    restart();
    give({5});
    level().use[3] = true;
    level().child("panel5.objj")->gotoAndStop(20);
    openPanel(5);
    run("tap bgClip.panel5.objj.zs1");
    const std::string b = "bgClip.panel5.objj.scsol1.s";
    auto frame = [&](int k) { return std::stoi(get(b + std::to_string(k) + " frame")); };
    auto place = [&](int tile, int want) {
      if (frame(tile) == want) return;
      int j = 1;
      while (frame(j) != want) ++j;
      run("tap " + b + std::to_string(tile) + "\ntap " + b + std::to_string(j));
    };
    // Tile 13 first, since the board opens as soon as the tiles it looks at are right.
    place(13, exchanged ? 16 : 13);
    for (int k = 1; k <= 15; ++k)
      if (k != 13) place(k, k);
    EXPECT_EQ(frame(13), exchanged ? 16 : 13);
    EXPECT_EQ(frame(16), exchanged ? 13 : 16);
    run("wait 500");
    EXPECT_EQ(get("bgClip.panel5.objj frame"), "22");
    EXPECT_EQ(get("bgClip.storagedevice.stobj5.obj5 frame"), "7");
  }
}

}  // namespace
}  // namespace l5test
