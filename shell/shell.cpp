/*
 * Maps class names to factories that each make a new instance, then lets registerLabelClasses()
 * add the label classes to the same registry.
 */
#include "shell/shell.hpp"

#include "shell/games_panel.hpp"
#include "shell/label_clips.hpp"
#include "shell/mainclass.hpp"
#include "shell/preloader.hpp"

namespace shell {

void registerClasses(rt::Registry& reg) {
  reg.add("Mainclass", [] { return std::make_shared<Mainclass>(); });
  reg.add("PreloaderClass", [] { return std::make_shared<PreloaderClass>(); });
  reg.add("hhyhhhncopy3_1248", [] { return std::make_shared<GamesPanel>(); });
  registerLabelClasses(reg);
}

}  // namespace shell
