#pragma once
// Level 1's copy of the level end every level has: the banner slides in, holds, slides out, and
// the shell returns to the level strip. Level 1 is no framework level scene, so it carries the
// same three steps on its own clip.
#include <functional>
#include <string>

#include "runtime/runtime.hpp"

namespace level1::ending {

// The end trio on `level` with play-timer slot `slot`; the last step sends the shell to `screen`.
void tweeningFunc(rt::Clip& level, int slot, const std::string& screen);
void finalTweeingFn33(rt::Clip& level, const std::string& screen);
void finish2ndLevel(rt::Clip& level, const std::string& screen);

// The exit clip's last stage: hides the shell's options and, 400 ms later, runs `endfnn`.
void lastStage(rt::Clip& exitClip, std::function<void()> endfnn);

}  // namespace level1::ending
