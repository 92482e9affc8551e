// The dial board's variants: dials that stand for values the level holds, tested a moment after
// each tap, and the select-and-step board.
#include "fixture.hpp"

namespace fw_test {
namespace {

// Starts each test on the screen whose dials step `pa1`, `pa2` and `pa3`. The closing `calls()`
// reads and empties the record, so tests see just the shell calls they cause themselves.
struct LevelValues : Framework {
  void SetUp() override {
    Framework::SetUp();
    level().goScene("bg6");
    run("wait 0");
    calls();
  }
  // Joins the three values in order, one digit each: "214" means `pa1` 2, `pa2` 1 and `pa3` 4.
  std::string values() { return get("@bgClip.pa1") + get("@bgClip.pa2") + get("@bgClip.pa3"); }
};

// The rows are one continuous story, each going on from the state and the clock of the row before.
// A tap steps its value at once and puts the blocker up; the test of the values comes 500 ms
// later. With 214 reached, the blocker returns for another 600 ms, and then the scene changes.
TEST_F(LevelValues, ATapStepsTheLevelsValueAndItsTestFollows) {
  struct Row {
    const char* lines;
    const char* values;
    const char* blocker;  // panel_stop_mc shown
    const char* scene;
    // Calls made since the previous row, because reading them empties the record.
    const char* calls;
  } rows[] = {
      {"tap bgClip.puzzle.s1", "111", "false", "bg6", ""},  // the gate is shut: nothing turns
      {"wait 500", "111", "false", "bg6", ""},
      {"set @bgClip.use5 true\ntap bgClip.puzzle.s1", "211", "true", "bg6", ""},
      {"wait 499", "211", "true", "bg6", ""},
      {"wait 1", "211", "false", "bg6", ""},
      {"tap bgClip.puzzle.s2\nwait 500\ntap bgClip.puzzle.s2\nwait 500\ntap bgClip.puzzle.s2\nwait "
       "500",
       "241", "false", "bg6", ""},
      {"tap bgClip.puzzle.s2\nwait 500", "211", "false", "bg6",
       ""},  // from the last value to the first
      {"tap bgClip.puzzle.s3\nwait 500\ntap bgClip.puzzle.s3\nwait 500\ntap bgClip.puzzle.s3",
       "214", "true", "bg6", ""},
      {"wait 499", "214", "true", "bg6", ""},
      {"wait 1", "214", "true", "bg6", "interAdFun"},  // solved: the blocker is shown again
      {"wait 599", "214", "true", "bg6", ""},
      {"wait 1", "214", "false", "bg3", ""},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& r = rows[i];
    SCOPED_TRACE(r.lines);
    run(r.lines);
    EXPECT_EQ(values(), r.values);
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), r.blocker);
    EXPECT_EQ(run("scene"), r.scene);
    EXPECT_EQ(calls(), r.calls);
    // The flag is set together with the step to the next scene, so it is false in each row but the
    // last, even at 599 ms after solving.
    EXPECT_EQ(get("@bgClip.open11"), i + 1 == std::size(rows) ? "true" : "false");
  }
}

TEST_F(LevelValues, TheDialPlaysItsTurnAndKeepsItsTapsOnceSolved) {
  auto board = level().childAs<framework::DialBoard>("puzzle");
  run("tap bgClip.puzzle.s1");
  EXPECT_EQ(get("bgClip.puzzle.s1 playing"), "false") << "no turn while the gate is shut";
  // The wait lets any delay left from the refused tap pass before the gate opens.
  run("wait 500\nset @bgClip.use5 true\ntap bgClip.puzzle.s1");
  EXPECT_EQ(get("bgClip.puzzle.s1 frame") + get("bgClip.puzzle.s1 playing"), "2true");
  // Writing `pa3` makes the values 214 but solves nothing, as a test follows a tap. Four taps take
  // `pa2` through 2, 3 and 4 back to 1, so the last test finds 214. The first wait comes before
  // the write, so the test after the tap on s1 still sees 211.
  run("wait 500\nset @bgClip.pa3 4\ntap bgClip.puzzle.s2\nwait 500\ntap bgClip.puzzle.s2\nwait "
      "500\n"
      "tap bgClip.puzzle.s2\nwait 500\ntap bgClip.puzzle.s2\nwait 500");
  ASSERT_TRUE(board->solved());
  for (int k = 1; k <= 3; ++k) {
    auto d = board->child("s" + std::to_string(k));
    // This variant leaves its listeners on after solving, unlike the select-and-step board below.
    EXPECT_TRUE(d->hasListener(rt::EventType::MouseDown, rt::ListenerKey(board.get(), "click_fun")))
        << k;
  }
}

TEST_F(LevelValues, TheStepAwayWaitsForNoOneWhoHasLeft) {
  // Sets the values one step short of the answer: 213 becomes 214 with a single tap on s3.
  run("set @bgClip.use5 true\nset @bgClip.pa1 2\nset @bgClip.pa2 1\nset @bgClip.pa3 3");
  run("tap bgClip.puzzle.s3\nwait 500");
  EXPECT_EQ(calls(), "interAdFun");
  level().goScene("bg1");  // the player leaves before the step away
  // Runs to the moment at which the board would change the scene. The flag is still written then,
  // but the player must not be pulled out of bg1.
  run("wait 600");
  EXPECT_EQ(get("@bgClip.open11"), "true") << "the flag is set all the same";
  EXPECT_EQ(run("scene"), "bg1");
}

TEST_F(LevelValues, TheValuesOutliveTheScreen) {
  run("set @bgClip.use5 true\ntap bgClip.puzzle.s2\nwait 500");
  level().goScene("bg3");
  level().goScene("bg6");
  run("wait 0");
  EXPECT_EQ(values(), "121");
  EXPECT_EQ(get("bgClip.puzzle.s2 frame"), "1") << "the board never shows the values itself";
  // The step goes from 2 to 3 although the new dial stands on frame 1, so the board counts from
  // the level's value and not from what the dial shows.
  run("tap bgClip.puzzle.s2\nwait 500");
  EXPECT_EQ(values(), "131");
}

// ---- select and step ----

struct SelectAndStep : Framework {
  void SetUp() override {
    Framework::SetUp();
    level().goScene("bg7");
    run("wait 0");
    calls();
    // Fetched after the scene change, since the board is found inside the picture of bg7.
    board = level().childAs<framework::DialBoard>("baseImage.cup.board");
  }
  // Here the frames of the dials are the values, so "312" reads as dial 1 on frame 3, dial 2 on 1
  // and dial 3 on 2.
  std::string dials() {
    std::string out;
    for (int k = 1; k <= 3; ++k) out += get(kPuz + ".s" + std::to_string(k) + " frame");
    return out;
  }
  // One digit per dial, 1 where it has a glow, so a row can show that the selection has left the
  // previous dial.
  std::string glows() {
    std::string out;
    for (int k = 1; k <= 3; ++k)
      out += get(kPuz + ".s" + std::to_string(k) + " glow") == "none" ? "0" : "1";
    return out;
  }
  const std::string kBoard = "bgClip.baseImage.cup.board";
  // Built from `kBoard`, which must stay declared above it: members are initialised in the order
  // of their declaration.
  const std::string kPuz = kBoard + ".puz";
  std::shared_ptr<framework::DialBoard> board;
};

// One button moves the selection 1, 2, 3 and round to 1; the other steps the selected dial through
// three frames, as dial 2 shows with 1, 2, 3, 1. The rows build on each other, and the last step,
// from 311 to 312, solves the board at the tap itself with no wait.
TEST_F(SelectAndStep, SelectsInTurnStepsTheSelectedAndSolves) {
  run("tap " + kPuz + ".s1");
  EXPECT_EQ(dials(), "111") << "the dials themselves take no taps";
  struct Row {
    int button;  // 1 step, 2 select
    const char* dials;
    int selected;
    const char* glows;
  } rows[] = {
      {1, "111", 0, "000"},  // nothing selected: only the press shows
      {2, "111", 1, "100"}, {1, "211", 1, "100"}, {1, "311", 1, "100"}, {2, "311", 2, "010"},
      {1, "321", 2, "010"}, {1, "331", 2, "010"}, {1, "311", 2, "010"}, {2, "311", 3, "001"},
      {2, "311", 1, "100"},  // after the last dial the first again
      {2, "311", 2, "010"}, {2, "311", 3, "001"}, {1, "312", 3, "001"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& r = rows[i];
    SCOPED_TRACE(i);
    // Asked before each tap, so the board must still be unsolved up to the last one.
    EXPECT_FALSE(board->solved());
    run("tap " + kBoard + ".sk" + std::to_string(r.button));
    EXPECT_EQ(dials(), r.dials);
    EXPECT_EQ(board->selected(), r.selected);
    EXPECT_EQ(glows(), r.glows);
    // The step button plays its press on an inner clip, while the select button plays it on
    // itself.
    const std::string press = r.button == 1 ? kBoard + ".sk1.s" : kBoard + ".sk2";
    EXPECT_EQ(get(press + " frame") + get(press + " playing"), "2true");
  }
  EXPECT_TRUE(board->solved());
  EXPECT_EQ(calls(), "interAdFun");
  EXPECT_EQ(get(kPuz + ".s3 glow"), "0xFFFFFF 1 5 5 4 4")
      << "the glow stays on the last selected dial";
  for (const char* b : {"sk1", "sk2"}) {
    auto button = board->child(b);
    EXPECT_FALSE(button->buttonMode) << b;
    EXPECT_FALSE(
        button->hasListener(rt::EventType::MouseDown, rt::ListenerKey(board.get(), "click_fun")));
  }
  // No time has been waited since the solving tap, so the two waits place the effect at exactly
  // 300 ms. The flag and the cup's frame must change together.
  run("wait 299");
  EXPECT_EQ(get("@bgClip.open12") + get("bgClip.baseImage.cup frame"), "false1");
  run("wait 1");
  EXPECT_EQ(get("@bgClip.open12") + get("bgClip.baseImage.cup frame"), "true2");
}

}  // namespace
}  // namespace fw_test
