// Level 5's puzzle boards on the framework's boards: the swap board `scsol1` in the chest, the
// dial locks `scsol2` (casket), `scsol3` (cup 1 of bg2), `scsol4` (the iron cup of bg6) and
// `scsol7` (cup 3), the nine dials of the puzzle screen `scsol5` and the select-and-step board
// `scsol6` of cup 2.
#include "framework/dial_board.hpp"
#include "framework/swap_board.hpp"
#include "levels/level5/clips.hpp"

namespace level5 {

namespace {

using framework::DialConfig;
using framework::LevelScene;

// The level a board of level 5 acts on; another level there is reported and aborts the step.
Level5& as5(LevelScene& l) {
  auto* l5 = dynamic_cast<Level5*>(&l);
  if (!l5) throw std::runtime_error(l.path() + " is not level 5");
  return *l5;
}

// A holder's board opens the holder it stands in: the flag is set whatever the player did
// meanwhile, but only a holder still shown moves (bg2 and bg6 each have a `cup1`).
void openHolder(const rt::Clip& board, int frame) {
  if (auto holder = board.parent(); holder && holder->onStage()) holder->gotoAndStop(frame);
}

DialConfig lock(int dials, int states, std::vector<int> solution) {
  DialConfig c;
  c.dials = dials;
  c.states = states;
  c.solution = std::move(solution);
  c.setupMs = 0;  // these boards take taps from their creation on
  return c;
}

// The casket's lock in panel 6: opens the casket (its content goes on to frame 2).
class Scsol2 : public framework::DialBoard {
 public:
  Scsol2() : DialBoard(config(this)) {}

 private:
  static DialConfig config(Scsol2* self) {
    DialConfig c = lock(4, 4, {4, 4, 1, 4});
    c.effect = [self](LevelScene&) { openHolder(*self, 2); };
    return c;
  }
};

// Cup 1 of bg2: needs the music box wound; opens the cup and takes the music box.
class Scsol3 : public framework::DialBoard {
 public:
  Scsol3() : DialBoard(config(this)) {}

 private:
  static DialConfig config(Scsol3* self) {
    DialConfig c = lock(4, 5, {2, 3, 5, 4});
    c.precondition = [](LevelScene& l) { return l.stateFrame(1) == 4; };
    c.effect = [self](LevelScene& l) {
      l.open[1] = true;
      as5(l).freefun1();
      openHolder(*self, 2);
    };
    return c;
  }
};

// The iron cup of bg6: needs the lantern lit; opens the cup and takes the lantern.
class Scsol4 : public framework::DialBoard {
 public:
  Scsol4() : DialBoard(config(this)) {}

 private:
  static DialConfig config(Scsol4* self) {
    DialConfig c = lock(4, 5, {2, 3, 5, 4});
    c.precondition = [](LevelScene& l) { return l.stateFrame(3) == 2; };
    c.effect = [self](LevelScene& l) {
      l.open[2] = true;
      as5(l).freefun2();
      openHolder(*self, 2);
    };
    return c;
  }
};

// Cup 3: only once the clue under the loose board has been seen.
class Scsol7 : public framework::DialBoard {
 public:
  Scsol7() : DialBoard(config(this)) {}

 private:
  static DialConfig config(Scsol7* self) {
    DialConfig c = lock(3, 4, {2, 3, 4});
    c.precondition = [](LevelScene& l) { return static_cast<bool>(l.cl[1]); };
    c.effect = [self](LevelScene& l) {
      l.open[28] = true;
      openHolder(*self, 9);
    };
    return c;
  }
};

// The chest's picture in panel 5: tiles 13 and 16 are not looked at.
framework::SwapConfig scsol1() {
  framework::SwapConfig c;
  c.tiles = 16;
  c.tested = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15};
  c.effectMs = 500;
  c.effect = [](LevelScene& l) { l.child("panel5.objj")->gotoAndStop(22); };
  return c;
}

// Cup 2: a button picks the next dial, the other steps it.
class Scsol6 : public framework::DialBoard {
 public:
  Scsol6() : DialBoard(config(this)) {}

 private:
  static DialConfig config(Scsol6* self) {
    DialConfig c = lock(3, 6, {6, 3, 1});
    c.selectAndStep = true;
    c.dialGroup = "puz";
    c.effect = [self](LevelScene& l) {
      l.open[4] = true;
      openHolder(*self, 3);
    };
    return c;
  }
};

// The puzzle screen: each tap steps one of the level's nine values, which the display of bg5
// shows; the screen stays covered while a dial turns and until its value is tested.
class Scsol5 : public framework::DialBoard {
 public:
  Scsol5() : DialBoard(config(this)) {}

 private:
  static DialConfig config(Scsol5* self) {
    DialConfig c = lock(9, 4, {2, 3, 4, 4, 2, 3, 3, 4, 2});
    c.value = [](LevelScene& l, int k) -> int& {
      return as5(l).pa.at(static_cast<std::size_t>(k));
    };
    c.canTurn = [](LevelScene& l) { return static_cast<bool>(l.use[25]); };
    c.onTurn = [self](LevelScene& l) { l.holdRunCover(self->self()); };
    c.testMs = 500;
    c.beforeTest = [self](LevelScene& l) { l.releaseRunCover(self->self()); };
    c.staysLive = true;
    // A hold asked for after the screen was left takes none.
    c.atOnce = [self](LevelScene& l) { l.holdRunCover(self->self()); };
    c.effectMs = 600;
    // The puzzle is solved for good; the way back to the boathouse only from the puzzle screen.
    c.effect = [](LevelScene& l) { l.open[3] = true; };
    c.whileShown = [self](LevelScene& l) {
      l.releaseRunCover(self->self());
      l.goScene("bg5");
    };
    return c;
  }
};

// The dials of the puzzle screen turn once a tap and rest again.
class TurningDial : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(totalFrames(), [this] { stop(); });
  }
};

}  // namespace

void registerBoards(rt::Registry& reg) {
  reg.bind<framework::SwapBoard>("scsol1", scsol1());
  reg.bind<Scsol2>("scsol2");
  reg.bind<Scsol3>("scsol3");
  reg.bind<Scsol4>("scsol4");
  reg.bind<Scsol7>("scsol7");
  reg.bind<TurningDial>("l5TurningDial");
  reg.bind<Scsol5>("scsol5");
  reg.bind<Scsol6>("scsol6");
}

}  // namespace level5
