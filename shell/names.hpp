#pragma once
// Numbers parsed out of instance names, and the names of numbered members.
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The number after `prefix` in `name`: digits only and within lo..hi, else nothing.
inline std::optional<int> numberAfter(std::string_view name, std::string_view prefix, int lo,
                                      int hi) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

// Label slot N's member: slot 1 is `getstring`, slot 2 `getstring1`, slot N `getstringN`.
inline std::string slotMemberName(int slot) {
  if (slot == 1) return "getstring";
  if (slot == 2) return "getstring1";
  return "getstring" + std::to_string(slot);
}

}  // namespace shell
