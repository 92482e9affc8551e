// Swap boards: the deal, picking and exchanging, the solved test and what follows it.
#include <cmath>
#include <limits>

#include "fixture.hpp"

namespace fw_test {
namespace {

const std::string kBoard = "bgClip.baseImage.cup.board";
const std::string kPart = "bgClip.baseImage.cup2.board";

// Both boards of bg4 are dealt on the same entry and draw from one looping script, so four values,
// one per tile, give them the same deal.
struct Swap : Framework {
  // Enters scene bg4, whose boards deal from `draws`.
  void enter(std::vector<double> draws) {
    // The script has to be in place before the scene is entered, because entry is what deals.
    randomScript(std::move(draws));
    level().goScene("bg4");
    run("wait 0");
  }
  // One digit per tile from s1 to s4, each the frame it shows: "2143" means s1 shows piece 2 and
  // s2 piece 1.
  std::string tiles(const std::string& board = kBoard) {
    std::string out;
    for (int k = 1; k <= 4; ++k) out += get(board + ".s" + std::to_string(k) + " frame");
    return out;
  }
  framework::SwapBoard& board(const std::string& name = "cup") {
    return *level().childAs<framework::SwapBoard>("baseImage." + name + ".board");
  }
};

// Each draw picks among the pieces still left: 0.4 of four is index 1, piece 2; 0.2 of 1, 3, 4 is
// index 0, piece 1; 0.6 of 3, 4 is index 1, piece 4; piece 3 remains, giving 2143. Draws outside
// the range land on the first or last piece left, and NaN on the first.
TEST_F(Swap, DealsAPermutationWhateverTheSourceReturns) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct C {
    std::vector<double> draws;
    const char* frames;
  } cases[] = {
      {{0, 0, 0, 0}, "1234"},
      {{0.99, 0.99, 0.99, 0.99}, "4321"},
      {{0.4, 0.2, 0.6, 0}, "2143"},
      {{1.0, -5, 7.5, nan}, "4132"},
      {{inf, -inf, nan, 1e300}, "4123"},
      {{}, "1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    start();
    enter(c.draws);
    EXPECT_EQ(tiles(), c.frames);
    std::string dealt;
    for (int v : board().genarr()) dealt += std::to_string(v);
    EXPECT_EQ(dealt, c.frames) << "the deal is what the tiles show";
    EXPECT_EQ(get(kBoard + ".s1 tappable"), "true") << "live at once";
    // Checked on every pass, since the next start() replaces the session and TearDown sees only
    // the last one's errors.
    EXPECT_EQ(errors(), "");
  }
}

TEST_F(Swap, PicksExchangesAndSolvesByTheLastExchange) {
  enter({0.4, 0.2, 0.6, 0});  // 2 1 4 3
  calls();
  struct Step {
    int tap;
    const char* frames;
    int picked;  // 0: none
  } steps[] = {
      {3, "2143", 3}, {3, "2143", 0},  // the picked tile tapped again only ends the pick
      {1, "2143", 1}, {2, "1243", 0}, {4, "1243", 4}, {1, "3241", 0},
      {1, "3241", 1}, {3, "4231", 0}, {4, "4231", 4}, {1, "1234", 0},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const auto& st = steps[i];
    SCOPED_TRACE(i);
    // Asked before each tap, so the board must stay unsolved from the deal up to the tenth tap.
    EXPECT_FALSE(board().solved());
    run("tap " + kBoard + ".s" + std::to_string(st.tap));
    EXPECT_EQ(tiles(), st.frames);
    EXPECT_EQ(board().picked() ? board().pickedTile() : 0, st.picked);
  }
  EXPECT_TRUE(board().solved());
  EXPECT_EQ(calls(), "interAdFun") << "the ad comes with the solving tap";
  EXPECT_EQ(get("@bgClip.fl3"), "true") << "the step at once";
  auto s2 = board().child("s2");
  EXPECT_FALSE(s2->buttonMode);
  EXPECT_FALSE(s2->hasListener(rt::EventType::MouseDown, rt::ListenerKey(&board(), "click_fun")));
  for (int k : {2, 3, 2}) {  // delivered to the handler itself: still nothing moves
    auto tile = board().child("s" + std::to_string(k));
    rt::Event e{rt::EventType::MouseDown, tile, tile, 0, 0, {}, false};
    board().click_fun(e);
  }
  EXPECT_EQ(tiles(), "1234");
  EXPECT_FALSE(board().picked());
  // The effect is due 300 ms after the solving tap, and the two waits pin both sides of that
  // moment.
  run("wait 299");
  EXPECT_EQ(get("@bgClip.open7") + get("bgClip.baseImage.cup frame"), "false1");
  run("wait 1");
  EXPECT_EQ(get("@bgClip.open7") + get("bgClip.baseImage.cup frame"), "true2");
  EXPECT_EQ(calls(), "");
}

TEST_F(Swap, TheSolvedTestLooksOnlyAtTheTilesItNames) {
  // The second board tests tiles 1 and 2; the first tap, a pick, already runs the test.
  struct C {
    std::vector<double> draws;
    const char* frames;
    bool opens;
  } cases[] = {
      {{0, 0, 0, 0}, "1234", true},
      {{0, 0, 0.99, 0}, "1243", true},  // the two untested pieces exchanged
      {{0.4, 0, 0, 0}, "2134", false},
      {{0, 0.99, 0, 0}, "1423", false},
  };
  // Tile 3 is not tested and a single pick exchanges nothing, so the deal alone decides: 1243
  // passes on its first two tiles, while 1423 fails on tile 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    start();
    enter(c.draws);
    // Reading the call log also empties it, so earlier calls stay out of the check below.
    calls();
    EXPECT_EQ(tiles(kPart), c.frames);
    run("tap " + kPart + ".s3");
    EXPECT_EQ(board("cup2").solved(), c.opens);
    EXPECT_EQ(calls(), c.opens ? "interAdFun" : "");
    run("wait 499");
    EXPECT_EQ(get("@bgClip.open8"), "false");
    run("wait 1");
    EXPECT_EQ(get("@bgClip.open8") + get("bgClip.baseImage.cup2 frame"),
              c.opens ? "true2" : "false1");
    EXPECT_EQ(get("@bgClip.open7"), "false") << "the other board is untouched";
  }
}

TEST_F(Swap, EveryEntryDealsAnewAndDropsThePick) {
  enter({0.4, 0.2, 0.6, 0});
  run("tap " + kBoard + ".s1");
  // Holding the old board keeps it alive, so the rebuilt one cannot reuse its address and compare
  // equal.
  auto before = level().findPath("baseImage.cup.board");
  randomScript({0.99});
  level().goScene("bg3");
  level().goScene("bg4");
  EXPECT_NE(level().findPath("baseImage.cup.board"), before);
  EXPECT_EQ(tiles(), "4321");
  EXPECT_FALSE(board().picked());
  // With tile 1 still picked, the first tap would only end that pick and the second start another,
  // leaving 4321.
  run("tap " + kBoard + ".s1\ntap " + kBoard + ".s4");
  EXPECT_EQ(tiles(), "1324") << "the earlier pick does not carry over";
}

TEST_F(Swap, TheEffectLandsOnTheLevelAfterTheSceneChanged) {
  enter({0, 0, 0, 0});
  // The deal is already in order, so this one pick solves the board and starts the delay that the
  // scene change then interrupts.
  run("tap " + kBoard + ".s1");
  level().goScene("bg3");
  run("wait 300");
  EXPECT_EQ(get("@bgClip.open7"), "true")
      << "the flag survives the visit; the holder restores from it";
}

}  // namespace
}  // namespace fw_test
