// Level 5's ending: the jetty post's two steps bring the boat and open the water gate, and the
// congratulation page follows 3.2 s after the second.
#include "harness.hpp"

namespace l5test {
namespace {

struct Level5Ending : Level5Game {};

// Plays both uses in order. hitstobj32 does not exist at first; after item 30 the scene is covered
// until place31 reaches frame 17, and then item 10 is taken and leaves the strip.
TEST_F(Level5Ending, TheJettyPostsTargetForTheCrowbarWaitsForTheBoatHook) {
  give({10, 30});
  enter("bg6");
  zoom(6);
  EXPECT_EQ(get("bgClip.baseImage.place31.hitstobj32 exists"), "false");
  run("tap bgClip.storagedevice.stobj30\ntap bgClip.baseImage.place31.hitstobj31");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  run("until bgClip.baseImage.place31 frame 17 1000");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  run("tap bgClip.storagedevice.stobj10\ntap bgClip.baseImage.place31.hitstobj32");
  EXPECT_EQ(get("bgClip.baseImage.place31 frame"), "18");
  EXPECT_FALSE(level().held(10));
}

// Sets both use flags directly, so that zs1 can be tapped at once, and then follows the timing of
// the two steps.
TEST_F(Level5Ending, TwoStepsAtTheJettyPostEndTheLevelOnTheCongratulationPage) {
  level().use[31] = level().use[32] = true;
  enter("bg6");
  zoom(6);
  run("tap bgClip.baseImage.place31.zs1");
  EXPECT_EQ(get("@bgClip.open25"), "true");
  EXPECT_EQ(get("bgClip.baseImage.boat frame"), "3");
  EXPECT_EQ(get("bgClip.baseImage.place27 frame"), "2");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  // place27 moves on 300 ms after the tap, but the cover lasts 500 ms, hence the further 200
  // before the next zoom.
  run("wait 300");
  EXPECT_EQ(get("bgClip.baseImage.place27 frame"), "3");
  run("wait 200");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
  zoom(6);
  EXPECT_EQ(get("bgClip.baseImage.place31 frame"), "19");
  run("tap bgClip.baseImage.place31.zs1");
  EXPECT_EQ(get("@bgClip.open26"), "true");
  EXPECT_EQ(get("bgClip.baseImage.place27 frame"), "4");
  EXPECT_EQ(get("options visible"), "false");
  EXPECT_EQ(get("bgClip.baseImage.place31.sta playing"), "true");
  // Checks both sides of the limit: at 3199 ms the level is still shown, at 3200 the page has
  // changed.
  run("wait 3199");
  EXPECT_EQ(run("screen"), "addlevel");
  run("wait 1");
  EXPECT_EQ(run("screen"), "escapepage");
}

// Entering with flag 25 set must show the scene as the first step left it.
TEST_F(Level5Ending, TheSecondStepRunsOnce) {
  level().use[31] = level().use[32] = true;
  level().open[25] = true;
  enter("bg6");
  EXPECT_EQ(get("bgClip.baseImage.boat frame"), "3");
  EXPECT_EQ(get("bgClip.baseImage.place27 frame"), "3");
  zoom(6);
  // Set after the zoom, while zs1 can still be tapped, so the flag itself has to stop the step:
  // place27 stays at 3 instead of going to 4.
  level().open[26] = true;
  run("tap bgClip.baseImage.place31.zs1\nwait 500");
  EXPECT_EQ(get("bgClip.baseImage.place27 frame"), "3");
  EXPECT_EQ(get("options visible"), "true");
  EXPECT_EQ(get("bgClip.baseImage.place31.sta playing"), "false");
}

}  // namespace
}  // namespace l5test
