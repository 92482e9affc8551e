#pragma once
// The end every level shares: its exit hides the shell's options, 400 ms later the completion
// banner slides in and the score is taken, 1800 ms later the banner slides out, and 1000 ms after
// that the shell shows the level strip (or, after the last level, the congratulation page).
#include <string>

#include "runtime/runtime.hpp"

namespace framework {

struct LevelEnd {
  int slot = 0;                 // the shell's play timer and score slot
  std::string screen;           // where the shell goes at the end
  bool opensNextLevel = true;   // the end calls the shell's incFunc
};

// True while `level` is the level the shell holds and shows; the end never moves another's shell.
bool isCurrentLevel(const rt::Clip& level);

void tweeningFunc(rt::Clip& level, const LevelEnd& end);
void finalTweeingFn33(rt::Clip& level, const LevelEnd& end);
void finish2ndLevel(rt::Clip& level, const LevelEnd& end);
// The exit clip's last stage, then `endfnn` 400 ms later. From this stage on the end is kept: a
// level the shell lets go within those 400 ms still has its score taken and saved, without the
// banner and the screen change.
void exitStep(rt::Clip& level, const LevelEnd& end);
// tweeningFunc, then the shell's scoreFuncN and incFunc.
void endfnn(rt::Clip& level, const LevelEnd& end);

}  // namespace framework
