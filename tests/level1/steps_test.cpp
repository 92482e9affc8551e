// Level 1's delayed steps when the player moves on, the two boards and the cauldron.
#include "tests/level1/fixture.hpp"

namespace l1test {

// A step that falls due after its place was left still records its progress, so the level
// stays winnable; it leaves the buttons of the place shown now alone.
TEST_F(Level, ProgressOfADelayedStepSurvivesLeavingItsPlace) {
  struct Case {
    const char* name;
    std::function<void()> start;
    const char* leaveBy;
    double leaveAfter;
    const char* flag;
  };
  const Case cases[] = {
      {"bandage on the mummy, left at once",
       [&] {
         give(7);
         go("bg4");
         select(7);
         ok("tap bgClip.mummy");
       },
       "tap bgClip.nextBtn", 0, "d14"},
      {"bandage on the mummy, left while the tomb closes",
       [&] {
         give(7);
         go("bg4");
         select(7);
         ok("tap bgClip.mummy");
       },
       "tap bgClip.nextBtn", 400, "d14"},
      {"knife on the clown, left at once",
       [&] {
         give(1);
         level().d[2] = true;
         go("zs2");
         select(1);
         ok("tap bgClip.clownBox.clownHand");
       },
       "tap bgClip.bck_btn", 0, "d3"},
      {"the crows, left through a hit area",
       [&] {
         level().d[15] = true;
         go("bg2");
         go("bg1");
       },
       "tap bgClip.bg1_hit1", 100, "d17"},
      {"the wand on the magician, left at once",
       [&] {
         give(3);
         go("zs8");
         select(3);
         ok("tap bgClip.magician");
       },
       "tap bgClip.bck_btn", 0, "d11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    c.start();
    if (c.leaveAfter > 0) ok("wait " + std::to_string(c.leaveAfter));
    ok(c.leaveBy);
    std::string place = run("scene");
    ok("wait 1000");
    EXPECT_EQ(get(std::string("@bgClip.") + c.flag), "true");
    EXPECT_EQ(run("scene"), place);
    std::string label = place.substr(3);
    bool scene = label.rfind("bg", 0) == 0;
    EXPECT_EQ(get("bgClip.bck_btn visible"), scene ? "false" : "true");
    EXPECT_EQ(get("bgClip.nextBtn visible"), scene && label != "bg5" ? "true" : "false");
  }
}

// A new start of the level drops the old object with its pending steps: none of them reaches
// the new one.
TEST_F(Level, StepsOfAReplacedLevelNeverReachTheNewOne) {
  give(3);
  go("zs8");
  select(3);
  ok("tap bgClip.magician");
  auto old = std::dynamic_pointer_cast<level1::Level1>(shellDoc().bgClip());
  restart();
  ASSERT_NE(old.get(), &level());
  ok("wait 1000");
  EXPECT_FALSE(level().d[11]);
  EXPECT_FALSE(old->d[11]);
  EXPECT_EQ(run("scene"), "ok bg1");
}

TEST_F(Level, TheBrideGateEndsTheLevel) {
  level().d[36] = true;
  go("zs26");
  ok("tap bgClip.brideGate");
  ok("expect bgClip.bck_btn visible false");  // at once: its 200 ms cannot be walked out of
  ok("wait 200");
  ok("expect bgClip.brideGate frame 2");
  ok("wait 300");
  ok("expect bgClip.brideGate frame 3");
  ok("expect bgClip.stopPanel visible true");
  ok("expect options visible false");
  int seconds = shellDoc().seconds;
  ok("wait 399");
  EXPECT_EQ(shellDoc().scores, 0);
  ok("wait 1");
  EXPECT_EQ(shellDoc().scores, 1);
  EXPECT_EQ(shellDoc().incs, 1);
  EXPECT_FALSE(s->runtime().pending(shellDoc().tId1));
  ok("wait 1000");
  ok("expect bgClip.levelCompleted y 331");
  ok("expect bgClip.levelCompleted x 570");
  ok("wait 1799");
  EXPECT_EQ(shellDoc().lastScreen, "");
  ok("wait 1");
  ok("expect bgClip.levelCompleted y -331");
  EXPECT_EQ(shellDoc().lastScreen, "levelpage");
  EXPECT_EQ(shellDoc().seconds, seconds);
}

TEST_F(Level, TheStarBoardNeedsTheBalloonsAndChecksTheDialsAsTheyAre) {
  auto solve = [&](const char* dial, const int taps[5]) {
    for (int n = 1; n <= 5; ++n)
      for (int i = 0; i < taps[n - 1]; ++i)
        ok("tap bgClip." + std::string(dial) + std::to_string(n));
  };
  const int stars[5] = {3, 2, 1, 0, 4};
  go("zs5");
  solve("puz1.star", stars);
  ok("wait 200");
  EXPECT_EQ(run("scene"), "ok zs5") << "the balloons have not burst";
  level().d[4] = level().d[5] = level().d[6] = true;
  go("bg3");
  go("zs5");
  ok("expect bgClip.puz1.star1 frame 1");
  solve("puz1.star", stars);
  ok("tap bgClip.puz1.star5");  // away from the solution before the check
  ok("wait 200");
  EXPECT_FALSE(level().d[10]);
  for (int i = 0; i < 4; ++i) ok("tap bgClip.puz1.star5");
  ok("wait 99");
  EXPECT_FALSE(level().d[10]);
  ok("wait 1");
  EXPECT_TRUE(level().d[10]);
  EXPECT_EQ(run("scene"), "ok zs6");
  EXPECT_EQ(shellDoc().ads, 1);
  ok("expect bgClip.puzHit1 tappable true");
  ok("tap bgClip.puzHit1");
  EXPECT_EQ(run("scene"), "ok zs6") << "the passage closes once solved";
}

TEST_F(Level, ACheckAfterTheBoardWasLeftDoesNothing) {
  level().d[19] = true;
  go("zs16");
  const int taps[5] = {1, 3, 4, 2, 0};
  for (int n = 1; n <= 5; ++n)
    for (int i = 0; i < taps[n - 1]; ++i) ok("tap bgClip.puz2.sym" + std::to_string(n));
  ok("tap bgClip.bck_btn");
  ok("wait 300");
  EXPECT_FALSE(level().d[21]);
  EXPECT_EQ(run("scene"), "ok zs17");
  EXPECT_EQ(shellDoc().ads, 0);
  go("zs16");
  for (int n = 1; n <= 5; ++n)
    for (int i = 0; i < taps[n - 1]; ++i) ok("tap bgClip.puz2.sym" + std::to_string(n));
  ok("wait 150");
  EXPECT_TRUE(level().d[21]);
  EXPECT_EQ(run("scene"), "ok bg2");
}

TEST_F(Level, TheCauldronTakesSixIngredientsInAnyOrderAndOffersTheKeyOnce) {
  const int ingredients[] = {9, 11, 13, 10, 8, 5};
  for (int id : ingredients) give(id);
  go("zs24");
  ok("tap bgClip.nextInv");
  select(5);
  ok("tap bgClip.prevInv");
  ok("tap bgClip.pot");
  ok("expect bgClip.pot frame 2");
  ok("expect bgClip.pot.spider1 alpha 1");
  ok("expect bgClip.pot.tail1 alpha 0");
  ok("wait 250");
  ok("expect bgClip.pot frame 1");
  ok("expect bgClip.pot.spider alpha 1");
  ok("expect bgClip.pot.spider1 exists false");
  EXPECT_TRUE(level().d[24]);
  select(9);
  ok("tap bgClip.pot");
  select(11);
  ok("tap bgClip.pot");  // within 250 ms: no drop-in of its own, the pending return takes it in
  ok("wait 250");
  EXPECT_TRUE(level().d[34]);
  EXPECT_TRUE(level().d[32]);
  for (int id : {13, 10}) {
    select(id);
    ok("tap bgClip.pot");
    ok("wait 250");
  }
  EXPECT_FALSE(level().d[38]);
  select(8);
  ok("tap bgClip.pot");
  ok("wait 250");
  EXPECT_TRUE(level().d[38]);
  ok("expect bgClip.pot frame 18");
  ok("expect bgClip.bck_btn visible false");
  ok("wait 900");
  ok("expect bgClip.pot frame 21");
  ok("expect bgClip.bck_btn visible true");
  ok("tap bgClip.pot.thing14");
  EXPECT_EQ(run("inventory"), "ok 14");
  // A later visit shows the cauldron with its key taken, with no key stages in between.
  ok("tap bgClip.bck_btn");
  ok("expect bgClip.keyStand alpha 1");
  ok("expect bgClip.keyy alpha 0");
  ok("tap bgClip.bg3_hit6");
  ok("expect bgClip.pot frame 21");
  ok("expect bgClip.pot.thing14 visible false");
  ok("wait 1000");
  ok("expect bgClip.pot frame 21");
  ok("expect bgClip.bck_btn visible true");
}

// The sixth ingredient's drop falls due after the player has gone on to another close-up: the
// cauldron still takes it in, and the back button of that close-up stays.
TEST_F(Level, TheLastDropTakesEffectAfterThePlayerLeft) {
  for (std::size_t drop : {23, 25, 27, 31, 33}) level().d[drop] = true;  // all but the hand
  give(13);
  go("zs24");
  select(13);
  ok("tap bgClip.pot");
  ok("tap bgClip.bck_btn");
  ok("tap bgClip.bg3_hit1");
  ok("wait 1500");
  EXPECT_TRUE(level().d[38]);
  ok("expect bgClip.bck_btn visible true");
  EXPECT_EQ(run("scene"), "ok zs4");
}

TEST_F(Level, TheLockOpensInFiveStepsAndFrankensteinGlows) {
  give(14);
  go("zs25");
  select(14);
  ok("tap bgClip.lock");
  ok("expect bgClip.bck_btn visible false");
  ok("wait 1499");
  EXPECT_EQ(run("scene"), "ok zs25");
  ok("wait 1");
  EXPECT_EQ(run("scene"), "ok bg1");
  ok("tap bgClip.lock.frankenstein");
  EXPECT_TRUE(level().d[36]);
  ok("wait 1000");
  EXPECT_EQ(get("bgClip.lock.frankenstein glow"), "0x91E600 1 30 30 2 1");
}

}  // namespace l1test
