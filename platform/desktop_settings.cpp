/*
 * Turns the settings text into a flat map of strings, and either every setting passes or an
 * exception leaves the caller with no object at all. Checks run in a fixed order: JSON syntax,
 * unknown keys, the two ids, then the two link lists, and the first failure ends the parse. Lists
 * are flattened into numbered keys, so later lookups need only a plain string key.
 */
#include "platform/desktop_settings.hpp"

#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

namespace {

bool lowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::string quoted(const json& v) { return v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump(); }

}  // namespace

bool isPublisherId(std::string_view s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!lowerHex(c)) return false;
  return true;
}

bool isPublisherKey(std::string_view s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Hyphens sit after 8, 4, 4 and 4 digits: 8, then 8+1+4 = 13, then 18 and 23.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !lowerHex(s[i])) return false;
  }
  return true;
}

bool isLink(std::string_view s) {
  auto sep = s.find("://");
  if (sep == std::string_view::npos || sep == 0 || sep + 3 >= s.size() || s.size() > 2048) return false;
  if (!(s[0] >= 'a' && s[0] <= 'z')) return false;
  for (std::size_t i = 0; i < sep; ++i) {
    char c = s[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
  }
  // Unsigned, because with a signed char the bytes above 0x7F would be negative and fail the test;
  // here they pass.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

SettingsFile SettingsFile::parse(std::string_view text, const std::string& fileName) {
  auto fail = [&](const std::string& what) -> SettingsError { return SettingsError(fileName + ": " + what); };
  json j;
  try {
    // The last two arguments make errors throw and let the file contain comments.
    j = json::parse(text, nullptr, true, true);
  } catch (const std::exception& e) {
    throw fail(std::string("not valid JSON: ") + e.what());
  }
  if (!j.is_object()) throw fail("must be a JSON object");
  for (const auto& [k, v] : j.items()) {
    (void)v;
    if (k != "ad1PublisherId" && k != "ad2PublisherKey" && k != "walkthrough" && k != "store")
      throw fail("unknown setting \"" + k + "\" (known: ad1PublisherId, ad2PublisherKey, walkthrough, store)");
  }
  SettingsFile out;
  auto one = [&](const char* key, bool (*ok)(std::string_view), const char* form) {
    if (!j.contains(key)) throw fail(std::string("setting \"") + key + "\" is missing; it must be " + form);
    // Indexing a missing key would insert a null, so the check above must come first.
    const json& v = j[key];
    // The type test must come first, since get throws a JSON exception on a non-string.
    if (!v.is_string() || !ok(v.get<std::string>()))
      throw fail(std::string("setting \"") + key + "\" is " + quoted(v) + "; it must be " + form);
    out.values_[key] = v.get<std::string>();
  };
  one("ad1PublisherId", isPublisherId, "32 lowercase hexadecimal digits");
  one("ad2PublisherKey", isPublisherKey,
      "a lowercase UUID: hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens");
  auto list = [&](const char* key, int count) {
    std::string form = "a list of " + std::to_string(count) + " links of the form scheme://address";
    if (!j.contains(key)) throw fail(std::string("setting \"") + key + "\" is missing; it must be " + form);
    const json& v = j[key];
    if (!v.is_array() || v.size() != static_cast<std::size_t>(count))
      throw fail(std::string("setting \"") + key + "\" must be " + form);
    for (int i = 0; i < count; ++i) {
      const json& e = v[static_cast<std::size_t>(i)];
      if (!e.is_string() || !isLink(e.get<std::string>()))
        throw fail(std::string("setting \"") + key + "\" entry " + std::to_string(i + 1) + " is " + quoted(e) +
                   "; it must be a link of the form scheme://address without spaces");
      // Numbering starts at 1: element 0 of "store" is kept as "store1", and plain "store" is
      // never a key.
      out.values_[key + std::to_string(i + 1)] = e.get<std::string>();
    }
  };
  list("walkthrough", kWalkthroughLinks);
  list("store", kStoreLinks);
  return out;
}

std::string SettingsFile::get(const std::string& key) const {
  auto it = values_.find(key);
  // Parsed values are never empty, so after a parse an empty result means the key is unknown.
  return it == values_.end() ? std::string() : it->second;
}

}  // namespace platform
