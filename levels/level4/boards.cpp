// Level 4's boards: the dial locks `spp1` (in `cup1`) and `spp2` (in `cup2`) on the framework's
// dial board, and the sliding puzzle `spp3` (in the cabinet `pla` of bg2) on its drag board.
#include "framework/dial_board.hpp"
#include "framework/drag_board.hpp"
#include "levels/level4/clips.hpp"

namespace level4 {

namespace {

framework::DialConfig lockOf(int flag, const char* cup) {
  framework::DialConfig c;
  c.dials = 3;
  c.states = 4;
  c.solution = {2, 3, 4};
  std::string holder = cup;
  c.effect = [flag, holder](framework::LevelScene& l) {
    l.open[flag] = true;
    if (flag == 5)
      if (auto* l4 = dynamic_cast<Level4*>(&l)) l4->freefunction1();
    if (auto pic = l.baseImage())
      if (auto h = pic->find(holder)) h->gotoAndStop(2);
  };
  return c;
}

framework::DialConfig spp1() {
  framework::DialConfig c = lockOf(4, "cup1");
  c.precondition = [](framework::LevelScene& l) { return static_cast<bool>(l.use[33]); };
  return c;
}

framework::DialConfig spp2() {
  framework::DialConfig c = lockOf(5, "cup2");
  c.precondition = [](framework::LevelScene& l) { return l.stateFrame(5) == 2; };
  return c;
}

template <framework::DialConfig (*Config)()>
class Lock : public framework::DialBoard {
 public:
  Lock() : DialBoard(Config()) {}
};

framework::DragConfig spp3() {
  framework::DragConfig c;
  c.pieces = 3;
  c.tracks = 7;
  c.holes = 3;
  c.effect = [](framework::LevelScene& l) {
    l.open[15] = true;
    if (auto pic = l.baseImage())
      if (auto pla = pic->find("pla")) pla->gotoAndStop(3);
  };
  return c;
}

}  // namespace

void registerBoards(rt::Registry& reg) {
  reg.bind<Lock<spp1>>("spp1");
  reg.bind<Lock<spp2>>("spp2");
  reg.bind<framework::DragBoard>("spp3", spp3());
}

}  // namespace level4
