// The exit run and delayed effects: leaving the level never leaves it half ended, and an effect
// whose clip is gone still sets its flag on the level.
#include "harness.hpp"

namespace l2test {
namespace {

struct Level2Ending : Level2Game {
  // The exit clip tapped with the toy working: its run reaches frame 72 about 1.9 s later.
  void startExitRun() {
    level().use[20] = true;
    enter("bg4");
    run("tap bgClip.hit1\nwait 1000\ntap bgClip.baseImage.place20.zs1");
  }
  void expectNothingOfTheEnd() {
    run("wait 6000");
    EXPECT_EQ(run("screen"), "levelpage");
    EXPECT_EQ(get("@gameScore2"), "0");
    EXPECT_EQ(get("save gameScore2"), "none");
    EXPECT_EQ(get("@selectCnt"), "4");
    EXPECT_EQ(get("bgClip.levelCompleted y"), "-331");
  }
};

TEST_F(Level2Ending, LeavingThroughTheOptionsPanelDuringTheExitRunEndsNothing) {
  startExitRun();
  run("wait 500\ntap options\nwait 500\ntap optionsPanel.levelSelectBtn");
  expectNothingOfTheEnd();
}

// From the exit's last stage on the end is the player's: the score and the save stay, only the
// banner and the screen change of the level left behind are skipped.
TEST_F(Level2Ending, LeavingBetweenTheLastStageAndTheEndKeepsTheEnd) {
  startExitRun();
  run("wait 500\ntap options\nuntil bgClip.baseImage.place20 frame 72 3000");
  EXPECT_EQ(get("options visible"), "false");
  run("wait 200\ntap optionsPanel.levelSelectBtn\nwait 6000");
  EXPECT_EQ(run("screen"), "levelpage");
  EXPECT_NE(get("@gameScore2"), "0");
  EXPECT_EQ(get("save gameScore2"), get("@gameScore2"));
  EXPECT_EQ(get("save selectCnt"), "4");
  EXPECT_EQ(get("bgClip.levelCompleted y"), "-331");
}

TEST_F(Level2Ending, TheOptionsPanelOpenedAndClosedDuringTheRunLetsTheLevelEnd) {
  startExitRun();
  run("wait 500\ntap options\nwait 500\ntap optionsPanel.closeOp\nuntil bgClip.baseImage.place20 "
      "frame 72 3000\nwait 400");
  EXPECT_NE(get("@gameScore2"), "0");
  run("until screen levelpage 3300");
}

TEST_F(Level2Ending, ALockSolvedAsTheSceneIsLeftStillOpensWhatItGuards) {
  struct {
    const char* scene;
    int hit;
    const char* board;
    std::vector<int> taps;  // per dial
    std::function<void(level2::Level2&)> flags;
    const char* flag;
    const char* holder;
    const char* open;
  } cases[] = {
      {"bg2",
       8,
       "box1.sov2",
       {1, 2, 3, 4, 5},
       [](auto& l) { l.use[7] = true; },
       "@bgClip.open1",
       "box1",
       "2"},
      {"bg4",
       9,
       "cup.sov3",
       {0, 1, 2, 4},
       [](auto& l) { l.use[19] = true; },
       "@bgClip.open2",
       "cup",
       "66"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.board);
    restart();
    c.flags(level());
    enter(c.scene);
    run("tap bgClip.hit" + std::to_string(c.hit) + "\nwait 1000");
    for (std::size_t k = 0; k < c.taps.size(); ++k)
      for (int t = 0; t < c.taps[k]; ++t)
        run("tap bgClip.baseImage." + std::string(c.board) + ".s" + std::to_string(k + 1));
    level().goScene("bg3");
    run("wait 300");
    EXPECT_EQ(get(c.flag), "true");
    enter(c.scene);
    EXPECT_EQ(get("bgClip.baseImage." + std::string(c.holder) + " frame"), c.open);
  }
}

TEST_F(Level2Ending, AFedVaseGivesItem8BackEvenWhenTheHallWasLeft) {
  level().sidf = 1;
  level().th[8] = true;
  enter("bg2");
  level().addstorage(8);
  level().move_inv();
  run("tap bgClip.hit2\nwait 1000\ntap bgClip.storagedevice.stobj8\ntap "
      "bgClip.baseImage.ved1.hitstobj6");
  EXPECT_EQ(get("bgClip.storagedevice.stobj8 visible"), "false");
  level().goScene("bg3");
  run("wait 1200");
  EXPECT_EQ(get("bgClip.storagedevice.stobj8 visible"), "true");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  enter("bg2");
  EXPECT_EQ(get("bgClip.baseImage.ved1 frame"), "1");
}

}  // namespace
}  // namespace l2test
