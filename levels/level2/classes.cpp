#include "levels/level2/clips.hpp"
#include "levels/level2/level2.hpp"
#include "shell/face.hpp"

namespace level2 {

namespace {
// The completion banner `levelCompleted`: a label clip whose text field `txt` the shell fills
// with the level-completed text of the current language. It hands in its key 0 ms after it is
// shown, once the game screen's entry has emptied the key slots.
class Banner : public rt::Clip {
 public:
  void construct() override {
    frame(1, [this] {
      after(0, [this] {
        if (auto* s = shell::of(runtime())) s->locText(18, "IDS_TR_LEVEL_COMPLETED=");
      });
    });
  }
};
}  // namespace

void registerClasses(rt::Registry& reg) {
  add<Level2>(reg, "level2");
  add<Banner>(reg, "level2Banner");
  registerSceneClips(reg);
  registerVaseGame(reg);
  registerBg4Clips(reg);
  registerLocks(reg);
}

}  // namespace level2
