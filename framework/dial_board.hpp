#pragma once
// A dial board: dials s1..sN whose frames are their values. A tap steps a dial to its next frame
// (from the last back to the first) and tests the solution; once solved the board takes no more
// taps, asks for a full-screen ad and applies its effect a moment later.
#include <functional>
#include <vector>

#include "framework/level_scene.hpp"

namespace framework {

struct DialConfig {
  int dials = 0;
  int states = 0;              // frames per dial
  std::vector<int> solution;   // the frame of each dial, s1 first
  double setupMs = 100;        // when the dials start taking taps; 0: at creation
  double effectMs = 300;
  std::function<bool(LevelScene&)> canTurn;       // empty: the dials always turn
  std::function<bool(LevelScene&)> precondition;  // empty: the dials alone solve it
  std::function<void(LevelScene&)> atOnce;        // at the solving tap (a scripted zoom-out)
  std::function<void(LevelScene&)> effect;        // `effectMs` after the solving tap
};

class DialBoard : public rt::Clip {
 public:
  explicit DialBoard(DialConfig cfg) : cfg_(std::move(cfg)) {}
  void construct() override;
  void startfun();
  void click_fun(rt::Event& e);
  bool solved() const { return solved_; }

 protected:
  // The level the board acts on: the shell's current level. Nullptr when there is none.
  LevelScene* level() const;

 private:
  bool matches(LevelScene* lv) const;

  DialConfig cfg_;
  bool solved_ = false;
};

}  // namespace framework
