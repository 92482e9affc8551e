// The level end, dial boards, the level's members for the console, and name numbers.
#include "framework/names.hpp"
#include "fixture.hpp"

namespace fw_test {
namespace {

// The marks lie on both sides of each change. At 400 ms the end is recorded and the banner starts
// down, arriving at 1400; it stays until 2200 and is back up at 3200, when the screen changes.
TEST_F(Framework, LevelEndTimeline) {
  run("wait 5000");
  EXPECT_EQ(shell().timeCount(2), 5);
  calls();
  level().exitStep();
  EXPECT_EQ(get("options visible"), "false");
  struct Mark {
    double at;           // ms after the exit clip's last stage
    const char* banner;  // nullptr: in motion
    const char* screen;
    const char* calls;
  } marks[] = {
      {399, "570 -331", "addlevel", ""},
      {400, "570 -331", "addlevel", "stopPlayTimer(2) scoreFunc(2) incFunc"},
      {900, nullptr, "addlevel", ""},
      {1400, "570 331", "addlevel", ""},
      {2200, "570 331", "addlevel", ""},
      {3199, nullptr, "addlevel", ""},
      {3200, "570 -331", "levelpage", "gotoScreen(levelpage)"},
  };
  double now = 0;
  for (const auto& m : marks) {
    // Marks count from the exit step while waits add up, so only the difference is waited: 500 ms
    // from the mark at 400 to the one at 900.
    run("wait " + rt::formatNumber(m.at - now));
    now = m.at;
    SCOPED_TRACE(m.at);
    std::string banner = get("bgClip.levelCompleted x") + " " + get("bgClip.levelCompleted y");
    if (m.banner) EXPECT_EQ(banner, m.banner);
    else EXPECT_NE(banner.find("570 "), std::string::npos);
    EXPECT_EQ(run("screen"), m.screen);
    EXPECT_EQ(calls(), m.calls);
  }
  EXPECT_EQ(shell().timeCount(2), 5) << "play time stops when the end begins";
  // The score falls with the whole seconds played: 50000 / 5 * 100 is 1000000.
  EXPECT_EQ(shell().gameScore(2), 50000 / 5 * 100);
}

// The exit clip's run stands as a level delay whose end is the last stage, 300 ms after the tap;
// the shell then lets the level go at `leaveAt` ms after the tap, as the options panel's Level
// select does. An end once reached is recorded; only the banner and the screen change are left.
TEST_F(Framework, AnEndIsKeptFromTheExitsLastStageOnWhenTheLevelIsLeft) {
  struct Case {
    const char* what;
    double leaveAt;
    bool last;            // the last level's end: no incFunc
    const char* calls;    // what the end asked of the shell, left and 5 s on
    const char* bannerY;  // where the banner was when the level was left
  } cases[] = {
      {"before the last stage", 299, false, "", "-331"},
      {"at the last stage", 300, false, "scoreFunc(2) incFunc", "-331"},
      {"within the 400 ms", 699, false, "scoreFunc(2) incFunc", "-331"},
      {"within the 400 ms, the last level", 699, true, "scoreFunc(2)", "-331"},
      {"as the end step runs", 700, false, "stopPlayTimer(2) scoreFunc(2) incFunc", "-331"},
      {"with the banner in", 2000, false, "stopPlayTimer(2) scoreFunc(2) incFunc", "331"},
  };
  // Runs each case with the shell set to drop the level on leaving and with it set to keep the
  // level. The outcome has to be the same.
  for (bool drop : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (drop ? ", dropped" : ", kept"));
      // Set before `start()`, so that the level about to be started is the one that uses it.
      variant().opensNextLevel = !c.last;
      start();
      shell().dropOnLeave = drop;
      run("wait 3000");
      calls();
      auto lvl = shell().level;
      // The delay captures a plain pointer, because a shared one stored in the level's own delay
      // would make the level keep itself alive. `lvl` holds the level during the case.
      lvl->after(300, [l = lvl.get()] { static_cast<FwLevel*>(l)->exitStep(); });
      // Counted from the tap, so the end step falls at 300 + 400 ms. Leaving at 699 comes just
      // before it, and the calls that would follow must be made on leaving instead.
      run("wait " + rt::formatNumber(c.leaveAt));
      EXPECT_EQ(get("bgClip.levelCompleted y"), c.bannerY);
      shell().leaveGame();
      shell().gotoAndStop("levelpage");
      // Longer than the rest of the end sequence, so a second record or a late screen change would
      // show up in the checks below.
      run("wait 5000");
      EXPECT_EQ(calls(), c.calls);
      EXPECT_EQ(run("screen"), "levelpage");
      // An empty call list means the last stage was not reached, and then no score may exist.
      // Otherwise it is 50000 / 3 * 100 in whole numbers: 16666 * 100 = 1666600.
      EXPECT_EQ(shell().gameScore(2), *c.calls ? 50000 / 3 * 100 : 0);
      if (*c.calls) {
        EXPECT_EQ(shell().timeCount(2), 3) << "the play time stops at the end";
      }
    }
  }
}

TEST_F(Framework, TheLastLevelEndsOnTheCongratulationPageAndOpensNothing) {
  // Replaces the screen that follows the banner; with `opensNextLevel` off, the end step leaves
  // out `incFunc`.
  variant().finalScreen = "escapepage";
  variant().opensNextLevel = false;
  start();
  calls();
  level().exitStep();
  run("wait 400");
  EXPECT_EQ(calls(), "stopPlayTimer(2) scoreFunc(2)");
  // Together with the 400 ms before, this reaches 3200 ms, the moment of the screen change.
  run("wait 2800");
  EXPECT_EQ(run("screen"), "escapepage");
}

TEST_F(Framework, AnAbandonedLevelsEndNeverMovesTheShell) {
  for (bool drop : {true, false}) {
    start();
    shell().dropOnLeave = drop;
    level().exitStep();
    // Past the end step at 400 ms, so the record is made and the banner is moving when the level
    // is replaced.
    run("wait 1000");
    // Holding the old level keeps its address in use, so the comparison below cannot be misled by
    // a new level placed at the same address.
    auto old = shell().level;
    shell().startLevel("fwlevel");  // a new level replaces the ending one
    run("wait 5000");
    EXPECT_EQ(run("screen"), "addlevel") << (drop ? "dropped" : "kept");
    EXPECT_NE(shell().level, old);
    // The shell left the game screen while a level was ending.
    level().exitStep();
    run("wait 500");
    shell().gotoScreen("levelpage");
    // The screen change just made is itself recorded. Clearing it means that a later entry could
    // come only from the abandoned end.
    shell().calls.clear();
    run("wait 5000");
    EXPECT_EQ(run("screen"), "levelpage");
    EXPECT_EQ(calls(), "");
  }
}

// ---- dial board ----

std::string dials(Framework& g) {
  std::string out;
  for (int k = 1; k <= 3; ++k) out += g.get("bgClip.baseImage.box.board.s" + std::to_string(k) + " frame");
  return out;
}

// Follows one board through its life: deaf for 100 ms, then stepping, held by the gate, unsolved
// while `fl2` is set, and solved once. The taps in between take no time, so the delays can be
// counted from the waits alone.
TEST_F(Framework, DialBoardStepsWrapsAndSolvesOnce) {
  // The level start took 0 ms; the board takes taps 100 ms after its creation.
  const std::string s = "tap bgClip.baseImage.box.board.s";
  calls();
  run(s + "1");
  EXPECT_EQ(dials(*this), "111") << "taps in the first 100 ms are lost";
  run("wait 100");
  // Each dial goes 1, 2, 3, 4 and back to 1.
  run(s + "1\n" + s + "1\n" + s + "1\n" + s + "1");
  EXPECT_EQ(dials(*this), "111") << "four taps wrap a four-state dial";
  run("set @bgClip.fl1 true\n" + s + "1");
  EXPECT_EQ(dials(*this), "111") << "the level's gate keeps the dials still";
  // With `fl2` set the dials still turn and reach the answer 241, but the board must not count it.
  run("set @bgClip.fl1 false\nset @bgClip.fl2 true");
  run(s + "1\n" + s + "2\n" + s + "2\n" + s + "2");
  EXPECT_EQ(dials(*this), "241");
  EXPECT_EQ(calls(), "") << "unsolved while the precondition fails";
  // Clearing the flag does not solve the board, since the answer is tested at a tap. Four taps
  // bring dial 2 from 4 round to 4, and the last one solves it.
  run("set @bgClip.fl2 false\n" + s + "2\n" + s + "2\n" + s + "2\n" + s + "2");
  EXPECT_EQ(dials(*this), "241");
  EXPECT_EQ(calls(), "interAdFun");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true") << "the zoom-out starts at the solving tap";
  auto board = std::dynamic_pointer_cast<framework::DialBoard>(level().findPath("baseImage.box.board"));
  ASSERT_TRUE(board && board->solved());
  auto s3 = board->child("s3");
  EXPECT_FALSE(s3->hasListener(rt::EventType::MouseDown, rt::ListenerKey(board.get(), "click_fun")));
  EXPECT_FALSE(s3->buttonMode);
  // With the listener gone a tap no longer reaches the board, so the handler is called directly to
  // show that it refuses by itself.
  rt::Event e{rt::EventType::MouseDown, s3, s3, 0, 0, {}, false};
  board->click_fun(e);
  EXPECT_EQ(dials(*this), "241") << "a solved board takes no taps";
  // The flag and the box's open frame come together, 300 ms after the solving tap.
  run("wait 299");
  EXPECT_EQ(get("@bgClip.open4") + get("bgClip.baseImage.box frame"), "false1");
  run("wait 1");
  EXPECT_EQ(get("@bgClip.open4") + get("bgClip.baseImage.box frame"), "true2");
  EXPECT_EQ(calls(), "");
  // On the next entry the holder restores its open frame from the flag.
  level().goScene("bg2");
  level().goScene("bg1");
  EXPECT_EQ(get("bgClip.baseImage.box frame"), "2");
}

TEST_F(Framework, DialBoardIsNewOnEveryEntryAndItsEffectSparesAChangedScene) {
  const std::string s = "tap bgClip.baseImage.box.board.s";
  // Leaves dial 1 on frame 2, so the "111" after coming back shows a new board.
  run("wait 100\n" + s + "1");
  level().goScene("bg3");
  level().goScene("bg1");
  // The new board ignores taps for its own first 100 ms, so the wait is needed again.
  run("wait 100");
  EXPECT_EQ(dials(*this), "111");
  run(s + "1\n" + s + "2\n" + s + "2\n" + s + "2");
  // The box of this board is no longer in the scene when the effect falls due, yet the flag must
  // be set so that the next entry finds it open.
  level().goScene("bg2");  // the scene changes before the effect
  run("wait 300");
  EXPECT_EQ(get("@bgClip.open4"), "true");
}

// ---- members and names ----

TEST_F(Framework, MembersForTheConsole) {
  give({11, 4});
  // Besides writing two flags, this taps item 4, which is why `dummy` is expected to give the path
  // of that clip.
  run("tap bgClip.storagedevice.stobj4\nset @bgClip.open3 true\nset @bgClip.use21 true");
  struct M {
    const char* name;
    const char* value;
  } members[] = {{"open3", "true"},    {"open40", "false"}, {"th5", "false"},   {"use21", "true"},
                 {"use53", "false"},   {"fr15", "false"},   {"cl11", "false"},  {"pan11", "false"},
                 {"inVar5", "false"},  {"gcout", "0"},      {"ggvarr", "false"}, {"g22", "false"},
                 {"dummy", "cont_mc.#1.storagedevice.stobj4"}, {"inventoryIds", "11 4"},
                 {"numm", "0"},        {"myback", "false"}, {"sx", "1"},        {"scount1", "0"}};
  for (const auto& m : members) EXPECT_EQ(get(std::string("@bgClip.") + m.name), m.value) << m.name;
  EXPECT_EQ(run("inventory"), "11 4");
  // One past the last number of the family, 40, which is read without trouble above. Such a name
  // has to give an error and not a false value.
  EXPECT_EQ(reply("get @bgClip.open41"), "error no member 'bgClip.open41'");
}

// A family of three has the numbers 1 to 3, so both 0 and 4 throw.
TEST_F(Framework, AFlagNumberOutsideItsFamilyIsReportedNotWritten) {
  framework::Flags f(3);
  EXPECT_THROW(f[4] = true, std::out_of_range);
  EXPECT_THROW(f[0] = true, std::out_of_range);
  EXPECT_FALSE(f[3]);
  // `guarded` catches what the body throws, returns false and puts the message among the errors.
  EXPECT_TRUE(rt().guarded("test", [&] { level().open[41] = true; }) == false);
  EXPECT_NE(errors().find("flag number 41"), std::string::npos);
}

// The rest of the name after the prefix must be a plain number within the limits, both ends
// included. A sign, a space, a leading zero, trailing letters or too many digits give no value.
// "hitstobj21" yields 21 after "hitstobj" but nothing after "hit", where "stobj21" is left over.
TEST(Names, NumberAfterPrefix) {
  struct C {
    const char* name;
    const char* prefix;
    int lo, hi;
    std::optional<int> want;
  } cases[] = {
      {"hit12", "hit", 1, 17, 12},      {"hit17", "hit", 1, 17, 17},     {"hit18", "hit", 1, 17, {}},
      {"hit0", "hit", 1, 17, {}},       {"hit", "hit", 1, 17, {}},       {"hit1a", "hit", 1, 17, {}},
      {"hit-1", "hit", 1, 17, {}},      {"hit+1", "hit", 1, 17, {}},     {"hit01", "hit", 1, 17, {}},
      {"hitstobj21", "hitstobj", 1, 53, 21}, {"hitstobj21", "hit", 1, 99, {}},
      {"stobj5", "stobj", 1, 21, 5},    {"xstobj5", "stobj", 1, 21, {}}, {"s3", "s", 1, 3, 3},
      {"thing99999999999", "thing", 1, 99, {}}, {"thing 4", "thing", 1, 99, {}}, {"", "s", 1, 3, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(framework::numberAfter(c.name, c.prefix, c.lo, c.hi), c.want) << c.name;
}

}  // namespace
}  // namespace fw_test

namespace fw_test {
namespace {

TEST_F(Framework, RandomTapsRaiseNoRuntimeError) {
  // Fills the inventory so that random taps can also meet stored items.
  give({1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15});
  EXPECT_EQ(reply("monkey 2000"), "ok");
}

TEST_F(Framework, RandomEventsOnTheBoardsRaiseNoRuntimeError) {
  for (const char* scene : {"bg4", "bg5", "bg6", "bg7"}) {
    // Each scene gets a new level, so nothing solved or left open by the previous run of events
    // affects it.
    start();
    // Opens the gate of the dials on bg6, which would otherwise refuse to turn under random taps.
    run("set @bgClip.use5 true");
    level().goScene(scene);
    EXPECT_EQ(reply("monkey 1500"), "ok") << scene;
  }
}

}  // namespace
}  // namespace fw_test
