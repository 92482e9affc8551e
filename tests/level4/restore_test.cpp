// Every clip of a scene is built anew on entry and rebuilds its stage from the level's flags.
#include "harness.hpp"

namespace l4test {
namespace {

struct Level4Restore : Level4Game {};

TEST_F(Level4Restore, ClipsComeBackAtTheStageTheirFlagsRecord) {
  struct {
    const char* scene;
    // The path below baseImage, or "" for baseImage itself.
    const char* clip;
    // Sets what the level would have recorded by then: use and open for what has been done, th for
    // things already taken.
    Flags flags;
    // The frame at which the clip must rest. Where several flags are set the furthest stage
    // counts: place26 stands at 21 with flag 26 and at 42 when flag 40 is set as well.
    int frame;
    // Things taken earlier must stay hidden without hiding their neighbours: in place9 thing2 is
    // gone while thing1 and thing14 still show.
    std::vector<std::pair<const char*, bool>> shown;  // children and whether they show
  } cases[] = {
      {"bg1", "", [](auto& l) { l.th[36] = true; }, 1, {{"thing36", false}, {"ride", true}}},
      {"bg2", "", [](auto& l) { l.th[13] = true; }, 1, {{"thing13", false}, {"thing4", true}}},
      {"bg2", "gatee", [](auto& l) { l.open[8] = true; }, 2, {}},
      {"bg2", "pla", [](auto& l) { l.open[7] = true; }, 2, {{"spp3", true}}},
      {"bg2",
       "pla",
       [](auto& l) { l.open[7] = l.open[15] = true; },
       3,
       {{"holder12.thing12", true}}},
      {"bg2",
       "pla",
       [](auto& l) { l.open[15] = l.th[12] = true; },
       3,
       {{"holder12.thing12", false}}},
      {"bg2", "place7", [](auto& l) { l.use[7] = true; }, 3, {{"thing16", true}}},
      {"bg2", "place8", [](auto& l) { l.use[8] = true; }, 2, {{"zs1", true}}},
      {"bg2", "place8.strrr", [](auto& l) { l.use[8] = l.open[7] = true; }, 3, {}},
      {"bg2",
       "place9",
       [](auto& l) { l.use[9] = l.th[2] = true; },
       35,
       {{"thing1", true}, {"thing2", false}, {"thing14", true}}},
      {"bg2", "place10", [](auto& l) { l.use[10] = true; }, 47, {{"thing6", true}}},
      {"bg2", "place11", [](auto& l) { l.use[11] = true; }, 37, {{"thing30", true}}},
      {"bg2", "place12", [](auto& l) { l.use[12] = true; }, 2, {{"zs1", true}}},
      {"bg2", "place12", [](auto& l) { l.use[12] = l.open[8] = true; }, 3, {}},
      {"bg2", "place13", [](auto& l) { l.use[13] = true; }, 35, {{"thing22", true}}},
      {"bg2", "place14", [](auto& l) { l.use[14] = l.th[21] = true; }, 35, {{"thing21", false}}},
      {"bg2", "place17", [](auto& l) { l.use[17] = true; }, 23, {}},
      {"bg2", "place18", [](auto& l) { l.use[18] = true; }, 23, {{"thing31", true}}},
      {"bg3", "place41", [](auto& l) { l.use[41] = l.use[42] = true; }, 3, {{"hitstobj41", true}}},
      {"bg3",
       "place41",
       [](auto& l) { l.use[41] = l.use[42] = l.use[43] = l.use[44] = true; },
       5,
       {{"thing8", true}}},
      {"bg3", "place21", [](auto& l) { l.use[21] = true; }, 23, {}},
      {"bg4", "", [](auto& l) { l.th[18] = true; }, 1, {{"thing18", false}}},
      {"bg4", "place15", [](auto& l) { l.use[15] = true; }, 35, {{"thing23", true}}},
      {"bg4", "place24", [](auto& l) { l.use[24] = true; }, 40, {{"thing17", true}}},
      {"bg4", "place25", [](auto& l) { l.use[25] = true; }, 19, {{"thing19", true}}},
      {"bg4", "place26", [](auto& l) { l.use[26] = true; }, 21, {{"hitstobj40", true}}},
      {"bg4", "place26", [](auto& l) { l.use[26] = l.use[40] = true; }, 42, {{"thing15", true}}},
      {"bg4", "place27", [](auto& l) { l.use[27] = true; }, 2, {{"hitstobj28", true}}},
      {"bg4", "place27", [](auto& l) { l.use[27] = l.use[28] = true; }, 3, {}},
      {"bg4", "place29", [](auto& l) { l.use[28] = true; }, 36, {{"thing20", true}, {"zs1", true}}},
      {"bg4", "place29", [](auto& l) { l.use[28] = l.th[20] = true; }, 36, {{"thing20", false}}},
      {"bg5", "cup1", [](auto& l) { l.open[4] = true; }, 2, {{"thing29", true}}},
      {"bg5", "cup2", [](auto& l) { l.open[5] = l.th[34] = true; }, 2, {{"thing34", false}}},
      {"bg5", "place33", [](auto& l) { l.use[33] = true; }, 20, {}},
      {"bg5", "place35", [](auto& l) { l.use[35] = true; }, 85, {{"zs1", true}}},
      {"bg5", "place22", [](auto& l) { l.use[22] = true; }, 23, {}},
      {"bg6", "place30", [](auto& l) { l.use[30] = true; }, 31, {{"thing25", true}}},
      {"bg6", "place31.pla", [](auto& l) { l.use[31] = true; }, 26, {{"thing26", true}}},
      {"bg6", "place32", [](auto& l) { l.use[32] = true; }, 3, {{"zs1", true}}},
      {"bg6", "place32", [](auto& l) { l.use[32] = l.open[10] = true; }, 4, {{"thing27", true}}},
      {"bg6", "place34", [](auto& l) { l.use[34] = true; }, 22, {{"thing32", true}}},
  };
  for (auto& c : cases) {
    // The dot is added only when there is a child path, since a path ending in a dot would name no
    // clip.
    std::string clip = std::string("bgClip.baseImage") + (*c.clip ? "." : "") + c.clip;
    SCOPED_TRACE(clip + " in " + c.scene);
    // Each row starts from a new game, so that flags of the row before cannot help this one to its
    // stage.
    restart();
    c.flags(level());
    // The level starts in bg1, whose clips are therefore built before the flags are set. Going to
    // bg2 and back builds them again with the flags in place; the other scenes are first built
    // here.
    enter(c.scene == std::string("bg1") ? "bg2" : c.scene);
    if (c.scene == std::string("bg1")) enter("bg1");
    EXPECT_EQ(get(clip + " frame"), std::to_string(c.frame));
    // A restored clip must rest at its stage and not play towards it, as that would repeat a run
    // the player has already seen.
    EXPECT_EQ(get(clip + " playing"), "false");
    // The frame alone does not show whether a thing was taken, so the children are checked one by
    // one.
    for (auto& [name, shown] : c.shown)
      EXPECT_EQ(get(clip + "." + name + " visible"), shown ? "true" : "false") << name;
  }
}

TEST_F(Level4Restore, TheExitRunsItsIdleRunToTheWaitingFrameOnEveryEntry) {
  enter("bg5");
  // Without flag 35 the exit is not restored to a resting frame but starts to play as the scene is
  // entered. With the flag it would stand at 85, as in the table above.
  EXPECT_EQ(get("bgClip.baseImage.place35 playing"), "true");
  // The idle run takes the clip to frame 38, where it stops and waits for the item. The drop
  // target must be live there, or the exit could not be opened.
  run("until bgClip.baseImage.place35 frame 38 2000");
  EXPECT_EQ(get("bgClip.baseImage.place35 playing"), "false");
  EXPECT_EQ(get("bgClip.baseImage.place35.hitstobj35 tappable"), "true");
}

}  // namespace
}  // namespace l4test
