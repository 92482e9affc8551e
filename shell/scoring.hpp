#pragma once
// The arithmetic of the shell's numbers: scores, the total time as shown, the loaded percentage.
#include <cstdint>
#include <string>

namespace shell {

// 50000 / seconds x 100, the fraction dropped: the whole quotient of 5 000 000 by the count.
// A count of 0 (or below) scores 0.
inline int scoreFor(int seconds) {
  return seconds > 0 ? 5000000 / seconds : 0;
}

// "MM:SS", each part at least two digits; minutes are not limited (6000 s are "100:00").
inline std::string timeText(long long seconds) {
  if (seconds < 0) seconds = 0;
  auto two = [](long long v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  return two(seconds / 60) + ":" + two(seconds % 60);
}

// Bytes loaded as a whole percentage, halves going up; nothing to load counts as loaded.
inline int loadPercent(std::uint64_t loaded, std::uint64_t total) {
  if (total == 0) return 100;
  double p = static_cast<double>(loaded) * 100.0 / static_cast<double>(total);
  if (p > 1e6) p = 1e6;  // more than the total: still just "loaded"
  return static_cast<int>(p + 0.5);
}

}  // namespace shell
