#pragma once
// What the levels use of the shell: the document object seen through the root of the clip tree.
#include <functional>
#include <string>

#include "runtime/runtime.hpp"

namespace shell {

// The screens a level's end sequence sends the shell to.
inline constexpr const char* kLevelPage = "levelpage";
inline constexpr const char* kEscapePage = "escapepage";

class Shell {
 public:
  virtual ~Shell() = default;
  // The level object the shell holds (the last one started); an empty clip before the first.
  virtual rt::ClipPtr bgClip() const = 0;
  // The cover behind an open detail panel, and the options button of the game screen.
  virtual rt::ClipPtr ophide() const = 0;
  virtual rt::ClipPtr options() const = 0;
  // Slot n's play timer: tIdN becomes a repeating 1000 ms timer running timerFuncN; or cancelled.
  virtual void startPlayTimer(int n) = 0;
  virtual void stopPlayTimer(int n) = 0;
  virtual int timeCount(int n) const = 0;
  virtual int gameScore(int n) const = 0;
  // A full-screen ad, at once; nothing waits for it.
  virtual void interAdFun() = 0;
  virtual void scoreFunc(int n) = 0;
  virtual void incFunc() = 0;
  // A level whose end has been reached hands in what records that end (its score, the next level
  // opened, the save). A shell that lets the level go before the level ran it runs it then, so a
  // reached end is never lost; a later hand-in replaces an earlier one.
  virtual void keepReachedEnd(std::function<void()> record) { (void)record; }
  // Sends the shell to a screen ("levelpage", "escapepage") and stops there.
  virtual void gotoScreen(const std::string& label) = 0;
  // A label clip hands in its key through entry point `slot` (1 to 18).
  virtual void locText(int slot, const std::string& key) = 0;
  // The same hand-in with every argument a label clip passes: its own text field, the key, a
  // size, a flag, a case mode and a flag. Only the key counts; the field that is written is the
  // one the slot names on the screen now shown, and no size, style or case is applied.
  void locText(int slot, const rt::ClipPtr& /*field*/, const std::string& key, int /*size*/,
               bool /*embed*/, const std::string& /*caseMode*/, bool /*wrap*/) {
    locText(slot, key);
  }
};

// The shell, found as the document of the runtime; nullptr when the document is something else.
inline Shell* of(rt::Runtime& rt) {
  return dynamic_cast<Shell*>(rt.document().get());
}

}  // namespace shell
