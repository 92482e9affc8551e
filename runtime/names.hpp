#pragma once
// Numbers carried by instance names: "hit12", "stobj5", "levl3", "lb22", "s3".
#include <optional>
#include <string_view>

namespace rt {

// The number after `prefix` in `name`: digits only, at least one, no sign, no leading zero, and
// within [lo, hi]. Anything else yields nothing, and the tap that carried the name is ignored.
inline std::optional<int> numberAfter(std::string_view name, std::string_view prefix, int lo, int hi) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 9 || digits[0] == '0') return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

}  // namespace rt
