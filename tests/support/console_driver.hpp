#pragma once
// Driving a console session from a test: each helper names the line that failed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/session.hpp"

namespace testsupport {

// The last reply line of a command ("" for a blank line or a comment).
inline std::string lastReply(console::Session& s, const std::string& line) {
  auto r = s.run(line);
  return r.empty() ? std::string() : r.back();
}

// A command whose reply must begin with "ok".
inline void expectOk(console::Session& s, const std::string& line) {
  std::string r = lastReply(s, line);
  EXPECT_EQ(r.rfind("ok", 0), 0u) << line << " -> " << r;
}

// The value of an "ok VALUE" reply ("" for a bare "ok"); any other reply fails the test.
inline std::string valueOf(console::Session& s, const std::string& line) {
  std::string r = lastReply(s, line);
  if (r == "ok") return "";
  if (r.rfind("ok ", 0) != 0) {
    ADD_FAILURE() << line << " -> " << r;
    return "ERR(" + r + ")";
  }
  return r.substr(3);
}

// Several command lines, each of which must answer ok; the value of the last reply.
inline std::string runOk(console::Session& s, const std::string& lines) {
  std::istringstream in(lines);
  std::string line, last;
  while (std::getline(in, line)) {
    std::string r = lastReply(s, line);
    if (r.empty()) continue;
    EXPECT_EQ(r.rfind("ok", 0), 0u) << line << " -> " << r;
    last = r.size() > 3 ? r.substr(3) : "";
  }
  return last;
}

}  // namespace testsupport
