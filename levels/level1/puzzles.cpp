// Level 1's two dial boards: five stars on zs5 and five symbols on zs16.
#include <array>

#include "levels/level1/clips.hpp"

namespace level1 {

namespace {

struct Board {
  const char* dial;              // dial names: prefix + 1..5
  double checkMs;                // the check runs this long after each tap
  std::array<int, 5> solution;   // frames of dials 1..5
  bool (*ready)(const Level1&);  // the step the board needs
  int flag;                      // step flag set on success
  const char* then;              // where the level goes on success
};

const Board kStars{
    "star", 100,  {4, 3, 2, 1, 5}, [](const Level1& l) { return l.d[4] && l.d[5] && l.d[6]; },
    10,     "zs6"};
const Board kSymbols{
    "sym", 150,  {2, 4, 5, 3, 1}, [](const Level1& l) { return static_cast<bool>(l.d[19]); },
    21,    "bg2"};

// A board of five dials: a tap turns a dial to its next frame, and a delayed check looks at
// the dials as they are when it runs.
class DialBoard : public rt::Clip {
 public:
  explicit DialBoard(const Board& board) : board_(board) {}

  void construct() override {
    for (int n = 1; n <= 5; ++n) {
      auto dial = child(board_.dial + std::to_string(n));
      dial->buttonMode = true;
      dial->on(rt::EventType::Click, "turn", [this](rt::Event& e) { turn(e.currentTarget); });
    }
  }

 private:
  void turn(const rt::ClipPtr& dial) {
    int f = dial->currentFrame();
    dial->gotoAndStop(f == 5 ? 1 : f + 1);
    after(board_.checkMs, [this] { check(); });
  }

  void check() {
    // A check that falls due after the level has left the close-up finds the board gone.
    if (!onStage()) return;
    auto l = levelOf(*this);
    if (!l || !board_.ready(*l)) return;
    for (int n = 1; n <= 5; ++n) {
      auto dial = find(board_.dial + std::to_string(n));
      if (!dial || dial->currentFrame() != board_.solution[static_cast<std::size_t>(n - 1)]) return;
    }
    l->d[static_cast<std::size_t>(board_.flag)] = true;
    l->goLabel(board_.then);
    l->interAd();
  }

  const Board& board_;
};

}  // namespace

void registerPuzzles(rt::Registry& reg) {
  reg.add("PuzzleClass1", [] { return std::make_shared<DialBoard>(kStars); });
  reg.add("PuzzleClass2", [] { return std::make_shared<DialBoard>(kSymbols); });
}

}  // namespace level1
