#pragma once
// A dial board: dials s1..sN whose frames are their values. A tap steps a dial to its next frame
// (from the last back to the first) and tests the solution; once solved the board takes no more
// taps, asks for a full-screen ad and applies its effect a moment later. A level configures it:
//
//   DialConfig c;                      // a lock: four dials of five states
//   c.dials = 4;
//   c.states = 5;
//   c.solution = {2, 3, 5, 4};
//   c.setupMs = 0;
//   c.precondition = [](LevelScene& l) { return l.stateFrame(1) == 4; };
//   c.effect = [](LevelScene& l) { l.open[1] = true; ... };
//   reg.bind<DialBoard>("scsol3", c);
//
// Two variants share the mechanism:
// - values held by the level (`value`): a tap steps the level's value of the dial and plays the
//   dial's turning animation; the test may wait (`testMs`) and the board may stay live;
// - select and step (`selectAndStep`): the dials take no taps; button `sk2` selects the next
//   dial, which glows, and button `sk1` steps the selected one.
#include <functional>
#include <string>
#include <vector>

#include "framework/level_scene.hpp"

namespace framework {

struct DialConfig {
  int dials = 0;
  int states = 0;             // frames per dial (values per dial with `value`)
  std::vector<int> solution;  // the frame of each dial, s1 first
  double setupMs = 100;       // when the dials start taking taps; 0: at creation
  double effectMs = 300;
  std::function<bool(LevelScene&)> canTurn;       // empty: the dials always turn
  std::function<bool(LevelScene&)> precondition;  // empty: the dials alone solve it
  std::function<void(LevelScene&)> atOnce;        // at the solving tap (a scripted zoom-out)
  std::function<void(LevelScene&)> effect;        // `effectMs` after the solving tap
  // After `effect`, only while the board is still shown: a step away from the board's own
  // screen, which must not pull the player back once they have left it.
  std::function<void(LevelScene&)> whileShown;

  // Values held by the level: value(level, k) is dial k's value, 1..states. A tap that turns
  // steps it and plays the dial from `playFrom`; the dial's frames are never set from it.
  std::function<int&(LevelScene&, int)> value;
  int playFrom = 2;
  std::function<void(LevelScene&)> onTurn;      // after a dial turned
  double testMs = 0;                            // the test this long after each tap; 0: in the tap
  std::function<void(LevelScene&)> beforeTest;  // as a delayed test begins
  bool staysLive = false;                       // the dials keep their taps once solved

  // Select and step: the parts that take taps are `sk1` (step) and `sk2` (select).
  bool selectAndStep = false;
  std::string dialGroup;  // the dials are children of this child of the board; empty: its own
};

class DialBoard : public rt::Clip {
 public:
  explicit DialBoard(DialConfig cfg) : cfg_(std::move(cfg)) {}
  void construct() override;
  void startfun();
  void click_fun(rt::Event& e);
  bool solved() const { return solved_; }
  int selected() const { return selected_; }  // select and step: the selected dial, 0 for none

 protected:
  // The level the board acts on: the shell's current level. Nullptr when there is none.
  LevelScene* level() const;

 private:
  rt::ClipPtr dial(int k) const;           // nullptr when missing
  std::vector<std::string> parts() const;  // the children that take taps
  void turn(const rt::ClipPtr& d, int k, LevelScene* lv);
  void selectOrStep(const rt::ClipPtr& button, int k);
  void test();
  bool matches(LevelScene* lv) const;
  void solve(LevelScene* lv);

  DialConfig cfg_;
  bool solved_ = false;
  int selected_ = 0;
};

}  // namespace framework
