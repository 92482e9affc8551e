// Level 2's dial locks on the framework's dial board: `sov1` in panel 1's content, `sov2` on
// box1 in scene bg2, `sov3` in the cup of scene bg4.
#include "framework/dial_board.hpp"
#include "levels/level2/clips.hpp"

namespace level2 {

namespace {

framework::DialConfig sov1() {
  framework::DialConfig c;
  c.dials = 3;
  c.states = 4;
  c.solution = {2, 4, 1};
  c.effect = [](framework::LevelScene& l) { l.child("panel1.objj")->gotoAndStop(2); };
  return c;
}

framework::DialConfig sov2() {
  framework::DialConfig c;
  c.dials = 5;
  c.states = 6;
  c.solution = {2, 3, 4, 5, 6};
  c.canTurn = [](framework::LevelScene& l) { return static_cast<bool>(l.use[7]); };
  // The flag first: when the scene was left meanwhile the box opens on the next entry.
  c.effect = [](framework::LevelScene& l) {
    l.open[1] = true;
    if (auto pic = l.baseImage())
      if (auto box = pic->find("box1")) box->gotoAndStop(2);
  };
  return c;
}

framework::DialConfig sov3() {
  framework::DialConfig c;
  c.dials = 4;
  c.states = 5;
  c.solution = {1, 2, 3, 5};
  c.effect = [](framework::LevelScene& l) {
    l.open[2] = true;
    if (auto pic = l.baseImage())
      if (auto cup = pic->find("cup")) cup->gotoAndStop(cup->currentFrame() + 1);
  };
  return c;
}

template <framework::DialConfig (*Config)()>
class Lock : public framework::DialBoard {
 public:
  Lock() : DialBoard(Config()) {}
};

}  // namespace

void registerLocks(rt::Registry& reg) {
  reg.bind<Lock<sov1>>("sov1");
  reg.bind<Lock<sov2>>("sov2");
  reg.bind<Lock<sov3>>("sov3");
}

}  // namespace level2
