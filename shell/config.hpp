#pragma once
// Settings given to the build: the advertising ids, the walkthrough video links and the store
// links of the more-games panel.
#include <array>
#include <string>

#include "runtime/runtime.hpp"

namespace shell {

struct Config {
  std::string publisherId;                 // first ad service: 32 lowercase hex digits
  std::string publisherKey;                // second ad service, Android: a UUID
  std::array<std::string, 6> walkthrough;  // the video link of levels 1 to 5 (index 0 unused)
  std::array<std::string, 18> store;       // the more-games entries 1 to 17 (index 0 unused)
};

// The build's settings where the platform gives them, placeholders for the rest.
Config readConfig(rt::Runtime& rt);

}  // namespace shell
