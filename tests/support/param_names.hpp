#pragma once
// Readable names for the cases of parameterised tests, in place of their indices.
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

// The words of a description as one identifier: "a hidden cover" becomes "aHiddenCover".
inline std::string caseName(std::string_view words) {
  std::string out;
  bool wordStart = false;
  for (unsigned char ch : words) {
    if (!std::isalnum(ch)) {
      wordStart = true;
      continue;
    }
    out += static_cast<char>(wordStart && !out.empty() ? std::toupper(ch) : ch);
    wordStart = false;
  }
  return out.empty() ? "unnamed" : out;
}

// A number as a part of a name: "minus" for its sign, "_" for its point (-0.25 is "minus0_25").
inline std::string numberName(double v) {
  std::ostringstream s;
  s << v;
  std::string out;
  for (char ch : s.str()) {
    if (ch == '-')
      out += "minus";
    else if (ch == '.')
      out += '_';
    else if (std::isalnum(static_cast<unsigned char>(ch)))
      out += ch;
  }
  return out;
}

}  // namespace testsupport
