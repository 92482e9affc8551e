// The drag board: picking up, the track and collision tests, holes, the glide back, solving.
#include <cmath>

#include "fixture.hpp"

namespace fw_test {
namespace {

// The board stands at (100, 100) on the stage; points below are the board's own.
constexpr double kOx = 100, kOy = 100;
const std::string kBoard = "bgClip.baseImage.pla.board";

struct Pt {
  double x, y;
};

struct Drag : Framework {
  void SetUp() override {
    Framework::SetUp();
    enter();
  }
  // Can be called again within a test: it fetches the board of the new entry, so `board()` and
  // `piece()` no longer refer to the previous one.
  void enter() {
    level().goScene("bg5");
    run("wait 0");
    board_ = level().childAs<framework::DragBoard>("baseImage.pla.board");
  }
  // The board of the last entry, also once its holder has moved on.
  framework::DragBoard& board() { return *board_; }
  rt::ClipPtr piece(int k) { return board().child("s" + std::to_string(k)); }
  // Presses at the first point and moves the pointer through the others in steps of at most 10
  // units, as a finger would; releases at the last unless told not to.
  void along(std::vector<Pt> pts, bool releaseAtEnd = true) {
    // The pointer is brought to the piece before the press, as the press itself is not a move.
    // `pts` must hold at least one point.
    rt().pointerMove(kOx + pts[0].x, kOy + pts[0].y);
    rt().pointerDown(kOx + pts[0].x, kOy + pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) {
      Pt a = pts[i - 1], b = pts[i];
      // A leg of 220 units becomes 22 moves, and one of no length still gives a single move. One
      // long jump could pass over a track edge or a piece that a finger would run into.
      int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 10)));
      for (int k = 1; k <= steps; ++k)
        rt().pointerMove(kOx + a.x + (b.x - a.x) * k / steps, kOy + a.y + (b.y - a.y) * k / steps);
    }
    if (releaseAtEnd) rt().pointerUp(kOx + pts.back().x, kOy + pts.back().y);
  }
  // The console's straight drag of piece k to a board point.
  void drag(int k, Pt to) {
    // The console takes stage coordinates, so the board's offset is added: the board point (370,
    // 30) is sent as 470 130.
    run("drag " + kBoard + ".s" + std::to_string(k) + " " + rt::formatNumber(kOx + to.x) + " " +
        rt::formatNumber(kOy + to.y));
  }
  // The home places read "30,30 90,30 150,30", for pieces 1 to 3 in that order.
  std::string positions() {
    std::string out;
    for (int k = 1; k <= 3; ++k)
      out +=
          (k > 1 ? " " : "") + rt::formatNumber(piece(k)->x) + "," + rt::formatNumber(piece(k)->y);
    return out;
  }
  // Reads the board's own record of filled holes. `holesShown` reads the clips instead, and the
  // two are expected to be opposites: "001" goes with "110".
  std::string holes() {
    std::string out;
    for (int k = 1; k <= 3; ++k) out += board().fr(k) ? "1" : "0";
    return out;
  }
  // Shared ownership keeps the board usable after its scene has been left.
  std::shared_ptr<framework::DragBoard> board_;

  std::string holesShown() {
    std::string out;
    for (int k = 1; k <= 3; ++k)
      out += board().child("hit" + std::to_string(k))->visible ? "1" : "0";
    return out;
  }
};

TEST_F(Drag, PickingUpHoldsTheOriginAtThePointerAndRaisesThePiece) {
  rt::ClipPtr s1 = piece(1);
  EXPECT_TRUE(s1->buttonMode);
  // The press is 10 and 12 units away from the piece's place at (30, 30), so a pickup that kept
  // this offset would give a different position below.
  rt().pointerMove(kOx + 40, kOy + 42);  // off the piece's centre
  rt().pointerDown(kOx + 40, kOy + 42);
  EXPECT_EQ(board().dummy_mc(), s1);
  EXPECT_EQ(board().str(), 1);
  // The place the piece had before it jumped to the pointer, which is where a failed drag returns
  // it.
  EXPECT_EQ(rt::formatNumber(board().posX()) + "," + rt::formatNumber(board().posY()), "30,30");
  // The first five characters are piece 1 as long as both its coordinates have two digits.
  EXPECT_EQ(positions().substr(0, 5), "40,42")
      << "the piece jumps to put its origin under the pointer";
  EXPECT_EQ(board().children().back(), s1) << "drawn above every other child of the board";
  EXPECT_EQ(rt().dragging(), s1);
  rt::ListenerKey down(&board(), "itemfun1");
  // Picking up swaps the listeners: the press listener goes and a move listener comes.
  EXPECT_FALSE(s1->hasListener(rt::EventType::MouseDown, down));
  EXPECT_TRUE(s1->hasListener(rt::EventType::Move, rt::ListenerKey(&board(), "itemfunsmov1")));
  rt().pointerMove(kOx + 60, kOy + 32);
  EXPECT_EQ(positions().substr(0, 5), "60,32");
  // A second press while one piece is held picks up nothing.
  rt().pointerDown(kOx + 90, kOy + 30);
  EXPECT_EQ(board().dummy_mc(), s1);
}

// Drops at 240, 290 and 370 fill holes 1, 2 and 3. At 260 the piece is over the first two, and the
// first takes it. A filled hole still accepts a piece: with one at 380, another dropped at 335
// stays there and the record remains "001".
TEST_F(Drag, MovesAndReleases) {
  struct Step {
    int piece;
    std::vector<Pt> path;  // the press first
  };
  struct C {
    const char* what;
    std::vector<Step> steps;  // each followed by the glide's second
    const char* positions;
    const char* filled;
    const char* holesShown;
    const char* calls;
  } cases[] = {
      {"off the track", {{1, {{30, 30}, {30, 130}}}}, "30,30 90,30 150,30", "000", "111", ""},
      {"into another piece", {{1, {{30, 30}, {100, 30}}}}, "30,30 90,30 150,30", "000", "111", ""},
      {"along three track areas, released away from the holes",
       {{3, {{150, 30}, {370, 30}, {370, 230}, {100, 230}}}},
       "30,30 90,30 150,30",
       "000",
       "111",
       ""},
      {"into a hole under a clip drawn above the board",
       {{3, {{150, 30}, {370, 30}}}},
       "30,30 90,30 370,30",
       "001",
       "110",
       ""},
      {"any piece fits any hole",
       {{3, {{150, 30}, {240, 30}}}},
       "30,30 90,30 240,30",
       "100",
       "011",
       ""},
      {"over two holes the first takes it",
       {{3, {{150, 30}, {260, 30}}}},
       "30,30 90,30 260,30",
       "100",
       "011",
       ""},
      {"a filled hole, hidden, takes another piece",
       {{3, {{150, 30}, {380, 30}}}, {2, {{90, 30}, {335, 30}}}},
       "30,30 335,30 380,30",
       "001",
       "110",
       ""},
      {"a placed piece blocks",
       {{3, {{150, 30}, {370, 30}}}, {2, {{90, 30}, {370, 30}}}},
       "30,30 90,30 370,30",
       "001",
       "110",
       ""},
      {"every hole filled",
       {{3, {{150, 30}, {370, 30}}}, {2, {{90, 30}, {290, 30}}}, {1, {{30, 30}, {240, 30}}}},
       "240,30 290,30 370,30",
       "111",
       "000",
       "effect interAdFun"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new level for each case, as placed pieces and the solved flag would otherwise carry over.
    start();
    enter();
    calls();
    for (const auto& st : c.steps) {
      // Holds for a path of two points that starts exactly on the piece. Longer paths have
      // corners, which the console's straight drag cannot follow.
      if (st.path.size() == 2 && st.path[0].x == piece(st.piece)->x &&
          st.path[0].y == piece(st.piece)->y) {
        drag(st.piece, st.path[1]);  // straight from the centre: the console can play it
      } else {
        along(st.path);
      }
      // Gives a rejected piece the full second to glide home. Until then it counts as held, and
      // the next step could not pick up another. After the last piece it also covers the delay
      // before the solved effect.
      run("wait 1000");
    }
    EXPECT_EQ(positions(), c.positions);
    EXPECT_EQ(holes(), c.filled);
    EXPECT_EQ(holesShown(), c.holesShown);
    EXPECT_FALSE(board().dummy_mc()) << "no piece held";
    EXPECT_FALSE(rt().dragging()) << "no drag left running";
    EXPECT_EQ(calls(), c.calls);
    // Which piece lies in which hole does not matter; the board is solved once all three holes are
    // filled.
    bool solved = std::string(c.filled) == "111";
    EXPECT_EQ(board().solved(), solved);
    EXPECT_EQ(get("@bgClip.open10") + get("bgClip.baseImage.pla frame"),
              solved ? "true2" : "false1");
  }
}

TEST_F(Drag, APieceOnTheTrackFollowsThePointerUntilReleased) {
  // Goes along three track areas and keeps the button down, so the piece must still be at the
  // pointer at the last point.
  along({{150, 30}, {370, 30}, {370, 230}, {100, 230}}, false);
  EXPECT_EQ(rt().dragging(), piece(3));
  EXPECT_EQ(positions(), "30,30 90,30 100,230");
  rt().pointerUp(1500, 230);  // off the stage: the piece still hears it
  EXPECT_FALSE(rt().dragging());
  // The drag is over but the piece stays the held one until it is home, which keeps the other
  // pieces from being picked up.
  EXPECT_EQ(board().dummy_mc(), piece(3)) << "gliding back";
}

TEST_F(Drag, TheGlideBackTakesASecondAndBlocksEveryPiece) {
  // Moving straight down takes the piece off the track, which ends the drag and starts the glide
  // before the wait begins.
  drag(1, {30, 130});  // leaves the track at once
  run("wait 500");
  EXPECT_EQ(board().dummy_mc(), piece(1));
  EXPECT_GT(piece(1)->y, 30) << "still on its way";
  // Presses the gliding piece as well as the two at rest. None of these presses may change the
  // held piece or start a drag.
  for (int k : {1, 2, 3}) {
    run("press " + kBoard + ".s" + std::to_string(k) + "\nrelease");
    EXPECT_EQ(board().dummy_mc(), piece(1)) << k;
  }
  EXPECT_FALSE(rt().dragging());
  run("wait 500");
  EXPECT_EQ(positions(), "30,30 90,30 150,30");
  EXPECT_FALSE(board().dummy_mc());
  // The press listener taken off at pickup has to come back, or the piece could not be used again.
  EXPECT_TRUE(
      piece(1)->hasListener(rt::EventType::MouseDown, rt::ListenerKey(&board(), "itemfun1")));
  // Sends piece 3 off the track and home first, then into a hole, so its second pickup depends on
  // the restored listener.
  drag(3, {150, 130});
  run("wait 1000");
  drag(3, {240, 30});
  EXPECT_EQ(holes(), "100") << "a piece that came back can be used again";
  EXPECT_FALSE(
      piece(3)->hasListener(rt::EventType::MouseDown, rt::ListenerKey(&board(), "itemfun1")))
      << "a placed piece stays";
}

TEST_F(Drag, EveryEntryPutsThePiecesHomeAndTheHolesBack) {
  // Leaves both kinds of state behind: a piece lying in hole 3 and another in the middle of its
  // glide.
  drag(3, {370, 30});
  drag(1, {30, 130});  // leaves the scene while gliding
  level().goScene("bg3");
  // As long as a whole glide, so one still running from the old board would have ended before the
  // new entry.
  run("wait 1000");
  enter();
  EXPECT_EQ(positions(), "30,30 90,30 150,30");
  EXPECT_EQ(holes() + holesShown(), "000111");
  // The piece that was placed before can be dragged again, and this time it fills hole 2.
  drag(3, {290, 30});
  EXPECT_EQ(holes(), "010");
}

}  // namespace
}  // namespace fw_test
