#include "shell/shell.hpp"

#include "shell/mainclass.hpp"
#include "shell/preloader.hpp"

namespace shell {

void registerClasses(rt::Registry& reg) {
  reg.add("Mainclass", [] { return std::make_shared<Mainclass>(); });
  reg.add("PreloaderClass", [] { return std::make_shared<PreloaderClass>(); });
}

}  // namespace shell
