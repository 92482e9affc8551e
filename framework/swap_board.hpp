#pragma once
// A swap board: tiles s1..sN, each with N frames, frame k showing piece k of a picture. The
// tiles are dealt in a random order when the board is created; a tap picks a tile and the next
// tap exchanges the two tiles' frames. The picture is whole when each tested tile k shows frame
// k. A level configures a board and binds it to its class name:
//
//   SwapConfig c;
//   c.tiles = 16;
//   c.atOnce = [](LevelScene& l) { static_cast<Level3&>(l).backfunctionm1(); };
//   c.effect = [](LevelScene& l) {
//     l.open[31] = true;
//     if (auto doo = l.findPath("baseImage.place32.doo")) doo->gotoAndStop(2);
//   };
//   reg.bind<SwapBoard>("spr10", c);
//
// A board that accepts two pieces in either place tests only the others (`tested`): since the
// tiles always show each piece once, the two untested tiles are then right or exchanged.
#include <functional>
#include <vector>

#include "framework/level_scene.hpp"

namespace framework {

struct SwapConfig {
  int tiles = 0;            // s1..sN
  std::vector<int> tested;  // the tiles the solved test looks at; empty: every tile
  double effectMs = 300;
  std::function<void(LevelScene&)> atOnce;  // at the solving tap (a scripted zoom-out)
  std::function<void(LevelScene&)> effect;  // `effectMs` after the solving tap
};

class SwapBoard : public rt::Clip {
 public:
  explicit SwapBoard(SwapConfig cfg) : cfg_(std::move(cfg)) {}
  void construct() override { startfun(); }
  // Deals the tiles and makes them take taps.
  void startfun();
  void click_fun(rt::Event& e);

  bool solved() const { return solved_; }
  const std::vector<int>& genarr() const { return genarr_; }
  bool picked() const { return count_; }
  int pickedTile() const { return st_; }

 protected:
  // The level the board acts on: the shell's current level. Nullptr when there is none.
  LevelScene* level() const;

 private:
  bool whole() const;
  void solve();

  SwapConfig cfg_;
  std::vector<int> genarr_;  // genarr_[k - 1]: the frame tile k was dealt
  bool count_ = false;       // a tile is picked
  int st_ = 0;               // the picked tile
  int cf1_ = 0;              // its frame when it was picked
  int cf_ = 0;               // the frame of the tile tapped last
  bool solved_ = false;
};

}  // namespace framework
