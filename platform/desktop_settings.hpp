#pragma once
// The build's settings (advertising ids, walkthrough and store links), read from the settings
// file under assets/ and checked before the game starts.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/services.hpp"

namespace platform {

// Keys the game asks for:
//   "ad1PublisherId"                  the first ad service's publisher id
//   "ad2PublisherKey"                 the second ad service's publisher key
//   "walkthrough1" … "walkthrough5"   the walkthrough video link of each level
//   "store1" … "store17"              the store links of the more-games panel
inline constexpr int kWalkthroughLinks = 5;
inline constexpr int kStoreLinks = 17;

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SettingsFile : public rt::Settings {
 public:
  // Parses and checks the whole file; throws SettingsError naming the first bad setting and the
  // form it must have.
  static SettingsFile parse(std::string_view text, const std::string& fileName = "settings");
  std::string get(const std::string& key) const override;

 private:
  std::map<std::string, std::string> values_;
};

// Forms of the settings, for the checks and their tests.
bool isPublisherId(std::string_view s);   // 32 lowercase hexadecimal digits
bool isPublisherKey(std::string_view s);  // a lowercase UUID: 8-4-4-4-12 hexadecimal digits
bool isLink(std::string_view s);          // scheme://rest, no spaces or control characters

}  // namespace platform
