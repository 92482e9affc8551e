#pragma once
// The label clips: each hands a key of the language tables to the shell once it is shown, and
// the shell writes the text of the current language into the label's own field `txt`.
#include <string>

#include "runtime/runtime.hpp"

namespace shell {

class LabelClip : public rt::Clip {
 public:
  // The key goes to entry point `slot`, `delayMs` after the clip is shown: late enough for the
  // screen's entry script, which empties the slots, to have run first.
  LabelClip(int slot, std::string key, double delayMs)
      : slot_(slot), key_(std::move(key)), delayMs_(delayMs) {}
  void construct() override;

 protected:
  void hdd();
  void handIn(const std::string& key);

 private:
  int slot_;
  std::string key_;
  double delayMs_;
};

// The options panel's sound button: frame 1 while the music may play, frame 2 while muted; the
// caption names what a tap will do.
class SoundLabel : public LabelClip {
 public:
  SoundLabel() : LabelClip(9, "IDS_TR_SOUND_OFF=", 0) {}
  void construct() override;

 private:
  void hdd1();
};

// Binds the 28 label clips to their classes. The completion banner of every level is
// `cvhvgj_225`, the symbol "LevelCompletedBanner" of assets/banner.json.
void registerLabelClasses(rt::Registry& reg);

}  // namespace shell
