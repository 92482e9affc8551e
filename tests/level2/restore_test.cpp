// Every scene is rebuilt from the level flags on entry: each clip arrives at the stage its flags
// record, without playing its runs and without giving an item twice.
#include <functional>
#include <vector>

#include "harness.hpp"

namespace l2test {
namespace {

// Writes level flags straight into a fresh game, enters a scene and reads back through the console
// what its clips show. Rows of this type drive a table test: a row's flags are written first, then
// its scene is entered, then its expected values are read, and this order matters because a clip
// picks its stage on entry. The two tests after the table cover clips that go on playing once the
// scene is up, so they check a later frame as well as the arrival.
struct Case {
  // Goes into the trace, so a failure names the row that caused it.
  const char* name;
  const char* scene;
  // Called on the restarted level before the scene is entered. A flag that the row leaves alone
  // keeps its fresh value, so a row has to set everything its stage depends on.
  std::function<void(level2::Level2&)> flags;
  // Path and property form one string that is handed whole to get(). Values are compared as text,
  // so a frame is written "56" and a visibility "true".
  std::vector<std::pair<const char*, const char*>> expect;  // "path prop" -> value
};

struct Level2Restore : Level2Game {};

// Frames are read straight after entry with no wait between. A clip that played its run to reach
// its stage would still be on an early frame then: with use[7] set, place7 has to stand on 56 at
// once, not travel there from 1.
TEST_F(Level2Restore, EntryRestoresEveryStageFromTheFlags) {
  // Neighbouring rows often add one flag to the row before, which shows what that flag
  // contributes. For place1, use[1] gives frame 2, use[2] on top gives 6, open[5] on top gives 8
  // with thing1 visible, and th[1] on top hides thing1. When a stage is added to a clip, its row
  // belongs next to the others of that clip.
  const std::vector<Case> cases = {
      {"nothing done",
       "bg2",
       [](auto&) {},
       {{"bgClip.baseImage.place1 frame", "1"},
        {"bgClip.baseImage.place7 frame", "1"},
        {"bgClip.hit8 visible", "false"},
        {"bgClip.baseImage.place2 frame", "1"},
        {"bgClip.baseImage.box1 frame", "1"},
        {"bgClip.baseImage.ved1 frame", "1"}}},
      {"machine loaded",
       "bg2",
       [](auto& l) { l.use[1] = true; },
       {{"bgClip.baseImage.place1 frame", "2"}}},
      {"machine won",
       "bg2",
       [](auto& l) { l.use[1] = l.use[2] = true; },
       {{"bgClip.baseImage.place1 frame", "6"}}},
      {"compartment open",
       "bg2",
       [](auto& l) { l.use[1] = l.use[2] = l.open[5] = true; },
       {{"bgClip.baseImage.place1 frame", "8"},
        {"bgClip.baseImage.place1.thing1 visible", "true"}}},
      {"prize taken",
       "bg2",
       [](auto& l) { l.use[1] = l.use[2] = l.open[5] = l.th[1] = true; },
       {{"bgClip.baseImage.place1.thing1 visible", "false"}}},
      {"vase 3 waits",
       "bg2",
       [](auto& l) { l.sidf = 3; },
       {{"bgClip.baseImage.ved3 frame", "2"},
        {"@bgClip.open4", "true"},
        {"bgClip.baseImage.ved2 frame", "1"}}},
      {"vase 4, the last to open, waits",
       "bg2",
       [](auto& l) { l.sidf = 4; },
       {{"bgClip.baseImage.ved4 frame", "2"},
        {"bgClip.baseImage.ved4.hitstobj5 exists", "true"},
        {"@bgClip.open4", "true"},
        {"bgClip.baseImage.ved1 frame", "1"},
        {"bgClip.baseImage.ved3 frame", "1"}}},
      {"vase 3 fed",
       "bg2",
       [](auto& l) {
         // The same sidf as in the row where vase 3 waits on frame 2. The value alone does not say
         // whether the vase is still open, so this row differs from that one by a single flag.
         l.sidf = 3;
         // With this flag the vase rests on frame 1 again and open4 stays false, although sidf
         // still names it.
         l.open[40] = true;
       },
       {{"bgClip.baseImage.ved3 frame", "1"}, {"@bgClip.open4", "false"}}},
      {"curtain open",
       "bg2",
       [](auto& l) { l.use[7] = true; },
       {{"bgClip.baseImage.place7 frame", "56"},
        {"bgClip.baseImage.place2 frame", "21"},
        {"bgClip.hit8 visible", "true"},
        {"bgClip.hit10 visible", "true"}}},
      {"booth open",
       "bg2",
       [](auto& l) { l.open[6] = true; },
       {{"bgClip.baseImage.place8 frame", "4"}, {"bgClip.baseImage.place8.man frame", "1"}}},
      {"man fed twice",
       "bg2",
       [](auto& l) { l.open[6] = l.use[8] = l.use[9] = true; },
       {{"bgClip.baseImage.place8.man frame", "5"},
        {"bgClip.baseImage.place8.man.hitstobj10 exists", "true"}}},
      {"man full",
       "bg2",
       [](auto& l) { l.open[6] = l.use[8] = l.use[9] = l.use[10] = l.use[11] = true; },
       {{"bgClip.baseImage.place8.man frame", "10"},
        {"bgClip.baseImage.place8.man.thing20 visible", "true"}}},
      {"box unlocked",
       "bg2",
       [](auto& l) { l.open[1] = true; },
       {{"bgClip.baseImage.box1 frame", "2"}, {"bgClip.baseImage.box1.sov2 exists", "false"}}},
      {"door lock unlocked",
       "bg3",
       [](auto& l) { l.use[12] = true; },
       {{"bgClip.baseImage.place12 frame", "2"}, {"bgClip.baseImage.doorf.door frame", "1"}}},
      {"door open",
       "bg3",
       [](auto& l) { l.use[12] = l.open[7] = true; },
       {{"bgClip.baseImage.place12 frame", "3"},
        {"bgClip.baseImage.doorf frame", "1"},
        {"bgClip.baseImage.doorf.door frame", "2"}}},
      {"nothing done in bg4",
       "bg4",
       [](auto&) {},
       {{"bgClip.baseImage.place13 frame", "1"},
        {"bgClip.baseImage.place14 frame", "1"},
        {"bgClip.baseImage.cup frame", "1"},
        {"bgClip.baseImage.place21 frame", "1"},
        {"bgClip.baseImage.place21.teabox1 exists", "false"},
        {"bgClip.baseImage.place17 playing", "true"},
        {"bgClip.baseImage.hitstobj17 visible", "true"}}},
      {"spots oiled",
       "bg4",
       [](auto& l) { l.use[13] = l.use[14] = l.use[18] = true; },
       {{"bgClip.baseImage.place13 frame", "42"},
        {"bgClip.baseImage.place14 frame", "46"},
        {"bgClip.baseImage.place18 frame", "42"},
        {"bgClip.baseImage.place14.box frame", "1"}}},
      {"box opened and unscrewed",
       "bg4",
       [](auto& l) { l.use[14] = l.open[9] = l.use[15] = true; },
       {{"bgClip.baseImage.place14.box frame", "4"},
        {"bgClip.baseImage.place14.box.thing10 visible", "true"}}},
      {"chest closed",
       "bg4",
       [](auto& l) { l.use[14] = l.open[10] = true; },
       {{"bgClip.baseImage.place14 frame", "73"}, {"bgClip.stop_mc visible", "false"}}},
      {"kennel open",
       "bg4",
       [](auto& l) { l.use[16] = true; },
       {{"bgClip.baseImage.place16 frame", "12"}}},
      {"slot paid, press loose",
       "bg4",
       [](auto& l) { l.use[21] = l.use[22] = true; },
       {{"bgClip.baseImage.place21 frame", "2"},
        {"bgClip.baseImage.place21.teabox1.pre frame", "2"}}},
      {"tea pressed",
       "bg4",
       [](auto& l) { l.use[21] = l.use[22] = l.open[12] = true; },
       {{"bgClip.baseImage.place21.teabox1.pre frame", "30"}}},
      {"cook served",
       "bg4",
       [](auto& l) { l.use[23] = true; },
       {{"bgClip.baseImage.place23 frame", "65"}}},
      {"cup stirred",
       "bg4",
       [](auto& l) { l.use[19] = true; },
       {{"bgClip.baseImage.cup frame", "65"}, {"bgClip.baseImage.cup.sov3 exists", "true"}}},
      {"cup unlocked",
       "bg4",
       [](auto& l) { l.use[19] = l.open[2] = true; },
       {{"bgClip.baseImage.cup frame", "66"}, {"bgClip.baseImage.cup.sov3 exists", "false"}}},
      {"keyhole reached",
       "bg4",
       [](auto& l) { l.open[11] = true; },
       {{"bgClip.baseImage.place25 frame", "3"}}},
      {"candy given",
       "bg4",
       [](auto& l) { l.use[24] = true; },
       {{"bgClip.baseImage.place24.man frame", "20"}}},
      {"toy working",
       "bg4",
       [](auto& l) { l.use[20] = true; },
       {{"bgClip.baseImage.place20.man.toy frame", "3"}}},
  };
  // The rows run in one test body, so whatever one of them changes has to be undone before the
  // next.
  for (const Case& c : cases) {
    // The rows share the lines below, so a failure there needs the row's name to be told apart.
    SCOPED_TRACE(c.name);
    // A new game for each row: flags left over from the row before, such as th[1] hiding thing1,
    // would otherwise change what this one shows.
    restart();
    // Before the entry, because the clips take their stage from the flags while the scene is being
    // built.
    c.flags(level());
    // The game restarts in bg1 and no row names bg1, so this is a real change of scene that builds
    // the clips from the flags just set.
    enter(c.scene);
    for (const auto& [what, value] : c.expect) {
      // EXPECT, not ASSERT: the remaining values of the row are still checked after a mismatch,
      // and the path is printed because the trace gives only the row's name.
      EXPECT_EQ(get(what), value) << what;
    }
  }
}

// place17 plays on in bg4 even with nothing done, so looking at the strip right after entry would
// prove little. The test lets the clip run on to frame 31 and looks at the strip then.
TEST_F(Level2Restore, TheDogGivesItem12OnlyOnce) {
  level().use[17] = true;
  // Records item 12 as already taken, while the strip itself starts empty. Anything found in the
  // strip at the end must therefore have come from this visit.
  level().th[12] = true;
  enter("bg4");
  // In the table's untouched bg4 this target is visible; once use[17] is set it must be gone from
  // the start.
  EXPECT_EQ(get("bgClip.baseImage.hitstobj17 visible"), "false");
  // Waits for frame 31, for at most 2000 ms, so that a pickup handed out on the way there would
  // show in the next check.
  run("until bgClip.baseImage.place17 frame 31 2000");
  EXPECT_EQ(get("@bgClip.inventoryIds"), "");
}

// The level starts in bg1, so the flag is set when that scene already stands. Going to bg2 and
// back is what makes bg1 read it.
TEST_F(Level2Restore, EveryEntryOfBg1AfterALostGameReplaysTheReturnRun) {
  level().fl[1] = true;
  enter("bg2");
  enter("bg1");
  // Here arriving on a late frame is not the end of it: the clip enters at 42 and has to be
  // playing, unlike the clips in the table, which are mostly checked for their frame alone.
  EXPECT_EQ(get("bgClip.place1 frame"), "42");
  EXPECT_EQ(get("bgClip.place1 playing"), "true");
  // The run ends by coming round to frame 1, where the clip must stop and its zs must take taps
  // again. If it stayed untappable there, the player could not go on from this clip.
  run("until bgClip.place1 frame 1 2000");
  EXPECT_EQ(get("bgClip.place1 playing"), "false");
  EXPECT_EQ(get("bgClip.place1.zs tappable"), "true");
}

}  // namespace
}  // namespace l2test
