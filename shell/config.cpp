/*
 * Builds the shell's configuration in one pass, asking the settings service for each entry and
 * filling gaps with built-in defaults.
 */
#include "shell/config.hpp"

namespace shell {

Config readConfig(rt::Runtime& rt) {
  const rt::Settings* s = rt.services().settings.get();
  // An empty setting counts as absent, just like a missing settings service.
  auto get = [&](const std::string& key, std::string fallback) {
    std::string v = s ? s->get(key) : std::string();
    return v.empty() ? fallback : v;
  };
  Config c;
  c.publisherId = get("ad1PublisherId", "0123456789abcdef0123456789abcdef");
  c.publisherKey = get("ad2PublisherKey", "00000000-0000-4000-8000-000000000000");
  // The number is both key suffix and index: "walkthrough3" fills entry 3, and entry 0 stays
  // empty.
  for (int n = 1; n <= 5; ++n) {
    std::string k = std::to_string(n);
    c.walkthrough[static_cast<std::size_t>(n)] =
        get("walkthrough" + k, "https://example.com/walkthrough/level" + k);
  }
  for (int n = 1; n <= 17; ++n) {
    std::string k = std::to_string(n);
    c.store[static_cast<std::size_t>(n)] = get("store" + k, "https://example.com/store/game" + k);
  }
  return c;
}

}  // namespace shell
