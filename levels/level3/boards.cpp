// Level 3's seven dial boards and three swap boards on the framework's boards. Each guards a
// holder; solved, it sets its open flag 300 ms later, takes out the item it needed where it has
// one, and opens its holder if the holder's scene is still shown.
#include "framework/dial_board.hpp"
#include "framework/swap_board.hpp"
#include "levels/level3/clips.hpp"

namespace level3 {

namespace {

using framework::LevelScene;

// Gives nullptr when the scene is not a Level3. Callers then skip the level's own method but still
// set the flag and move the holder.
Level3* as3(LevelScene& l) {
  return dynamic_cast<Level3*>(&l);
}

// Does nothing when no picture is shown or the holder is not in it, so a board's effect can run
// after its scene was left. The holder may be a dotted path.
void holderTo(LevelScene& l, const char* holder, int frame) {
  if (auto pic = l.baseImage())
    if (auto h = pic->findPath(holder)) h->gotoAndStop(frame);
}

// Callers pass one value per dial, each from 1 to states, as in spr1's 8, 2, 6, 4 with eight
// states.
framework::DialConfig dials(int states, std::vector<int> solution) {
  framework::DialConfig c;
  c.dials = 4;
  c.states = states;
  c.solution = std::move(solution);
  return c;
}

// Fills only atOnce, which is separate from the delayed effect, so it can be called before or
// after the other fields are set.
void zoomsBg1Out(framework::DialConfig& c) {
  c.atOnce = [](LevelScene& l) {
    if (auto* l3 = as3(l)) l3->backfunction1();
  };
}

framework::DialConfig spr1() {
  auto c = dials(8, {8, 2, 6, 4});
  c.precondition = [](LevelScene& l) { return static_cast<bool>(l.cl[1]); };
  zoomsBg1Out(c);
  c.effect = [](LevelScene& l) {
    // Set before the holder is touched: if the scene has changed, cup1's frame 1 script reads this
    // flag on the next entry and goes to frame 2 itself.
    l.open[1] = true;
    holderTo(l, "cup1", 2);
  };
  return c;
}

framework::DialConfig spr3() {
  auto c = dials(3, {2, 3, 2, 2});
  c.precondition = [](LevelScene& l) { return l.stateFrame(2) == 2; };
  zoomsBg1Out(c);
  c.effect = [](LevelScene& l) {
    l.open[3] = true;
    if (auto* l3 = as3(l)) l3->freefun1();
    holderTo(l, "cup3", 2);
  };
  return c;
}

framework::DialConfig spr4() {
  auto c = dials(5, {5, 3, 2, 4});
  c.precondition = [](LevelScene& l) { return l.stateFrame(1) == 2; };
  zoomsBg1Out(c);
  c.effect = [](LevelScene& l) {
    l.open[4] = true;
    if (auto* l3 = as3(l)) l3->freefun2();
    holderTo(l, "cup4", 2);
  };
  return c;
}

framework::DialConfig spr5() {
  auto c = dials(5, {5, 4, 3, 2});
  c.precondition = [](LevelScene& l) { return static_cast<bool>(l.th[3]); };
  c.effect = [](LevelScene& l) {
    l.open[5] = true;
    if (auto* l3 = as3(l)) l3->freefun3();
    holderTo(l, "cup5", 2);
  };
  return c;
}

framework::DialConfig spr7() {
  // spr5, spr7, spr8 and spr9 share this solution but differ in precondition, flag and holder, so
  // each keeps its own config.
  auto c = dials(5, {5, 4, 3, 2});
  c.precondition = [](LevelScene& l) { return static_cast<bool>(l.cl[2]); };
  c.effect = [](LevelScene& l) {
    l.open[7] = true;
    holderTo(l, "cup7", 2);
  };
  return c;
}

framework::DialConfig spr8() {
  auto c = dials(5, {5, 4, 3, 2});
  // Tests a used target, where spr5 tests th[3] and spr7 and spr9 test cl entries.
  c.precondition = [](LevelScene& l) { return static_cast<bool>(l.use[36]); };
  c.effect = [](LevelScene& l) {
    l.open[8] = true;
    holderTo(l, "cup8", 2);
  };
  return c;
}

framework::DialConfig spr9() {
  auto c = dials(5, {5, 4, 3, 2});
  c.precondition = [](LevelScene& l) { return static_cast<bool>(l.cl[3]); };
  c.atOnce = [](LevelScene& l) {
    if (auto* l3 = as3(l)) l3->backfunctionj1();
  };
  c.effect = [](LevelScene& l) {
    l.open[9] = true;
    // This holder goes to frame 9, unlike the frame 2 used for the other dial boards.
    holderTo(l, "cup9", 9);
  };
  return c;
}

// Sets no precondition and no solution; a caller adds atOnce itself if it needs one, as spr10
// does.
framework::SwapConfig swaps(int tiles, std::function<void(LevelScene&)> effect) {
  framework::SwapConfig c;
  c.tiles = tiles;
  c.effect = std::move(effect);
  return c;
}

framework::SwapConfig spr2() {
  return swaps(16, [](LevelScene& l) {
    l.open[2] = true;
    // Frame 3 offers item 12. On a later entry cup2 returns there only if both use[11] and open[2]
    // are set.
    holderTo(l, "cup2", 3);
  });
}

framework::SwapConfig spr6() {
  return swaps(12, [](LevelScene& l) {
    l.open[6] = true;
    holderTo(l, "cup6", 2);
  });
}

framework::SwapConfig spr10() {
  auto c = swaps(16, [](LevelScene& l) {
    // The flag is 31, not the board's number, because open[10] already records that cup4's opener
    // was used.
    l.open[31] = true;
    holderTo(l, "place32.doo", 2);
  });
  c.atOnce = [](LevelScene& l) {
    if (auto* l3 = as3(l)) l3->backfunctionm1();
  };
  return c;
}

// Taking the config function as a template argument gives each board its own type with a default
// constructor, so it can be bound by type alone.
template <framework::DialConfig (*Config)()>
class Dials : public framework::DialBoard {
 public:
  Dials() : DialBoard(Config()) {}
};

// `spr4`, held by cup4 as `puz`: its frame 2, shown once the board is solved, is the open lock
// with its dials put away, so they take no taps there.
class Spr4 : public framework::DialBoard {
 public:
  Spr4() : DialBoard(spr4()) {}
  void construct() override {
    DialBoard::construct();
    // Without this stop the clip would play on into frame 2 and hide the dials of an unsolved
    // board.
    frame(1, [this] { stop(); });
    frame(2, [this] {
      stop();
      for (int k = 1; k <= 4; ++k)
        if (auto d = find("s" + std::to_string(k))) d->visible = false;
    });
  }
};

}  // namespace

void registerBoards(rt::Registry& reg) {
  reg.bind<Dials<spr1>>("spr1");
  reg.bind<Dials<spr3>>("spr3");
  reg.bind<Spr4>("spr4");
  reg.bind<Dials<spr5>>("spr5");
  reg.bind<Dials<spr7>>("spr7");
  reg.bind<Dials<spr8>>("spr8");
  reg.bind<Dials<spr9>>("spr9");
  // Swap boards share one class and receive their config as an argument, built here at
  // registration; a dial board builds its own on construction.
  reg.bind<framework::SwapBoard>("spr2", spr2());
  reg.bind<framework::SwapBoard>("spr6", spr6());
  reg.bind<framework::SwapBoard>("spr10", spr10());
}

}  // namespace level3
