#pragma once
// A scene clip: a clip with a class of its own, placed on a level's frames, in its scene picture
// or in a panel's content, whose frame scripts drive the level through the shell's `bgClip`.
#include <functional>
#include <string>

#include "framework/level_scene.hpp"

namespace framework {

class SceneClip : public rt::Clip {
 protected:
  // The level the clip drives: the shell's current level, or nullptr when there is none.
  LevelScene* level() const;
  // As `level`, for code that needs it: a missing level aborts the script and is reported.
  LevelScene& lv() const;

  // The step spot `name` (a child): hand cursor, and a click runs `step`. Wiring it again
  // replaces the step, so a tap answers with the step of the frame that wired it last.
  void stepSpot(const std::string& name, std::function<void()> step);
  // Stop with the step spot `name` (sets `open[n]`, runs `also`, goes to `frame`); restored.
  void openingSpot(const std::string& name, int n, int frame, std::function<void()> also = {});
  // The pickup `name` (a child, `thingN`): hidden once `thN` is set, else wired to the level's
  // `addstoragefunction`.
  void pickup(const std::string& name, int n);
  // The piece `name` (a child, `thingK`) of counted pickup `mechanism` (1 to 3): hidden once
  // its piece flag is set, else wired to the level's `addfunM`.
  void piece(const std::string& name, int mechanism);
  // The drop target `name` (a child, `hitstobjM`), wired to the level's `hitobject`.
  void target(const std::string& name);
  // Stop here with the drop target `name` wired, and go on to `frame` once `use[used]` is set.
  void targetUntil(const std::string& name, int used, int frame);
  // The level's blocker of zooms and animations.
  void stopMc(bool shown);
  // This clip's run holds the level's `panel_stop_mc` from here / no longer (LevelScene's cover
  // of runs: a panel closed meanwhile does not uncover the run).
  void runCover(bool held);
  // A delay chain: stop here, and `ms` later go to `frame` and stop there.
  void stepAfter(double ms, int frame);
  // A clip of the current scene picture by path, or nullptr (the scene may have changed).
  rt::ClipPtr inScene(const std::string& path) const;
};

}  // namespace framework
