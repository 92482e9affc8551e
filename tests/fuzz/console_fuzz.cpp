// Any bytes as console lines, on a fresh launch of the whole game in strict mode without a window:
// no line crashes it, and every reply ends with a line beginning "ok" or "error".
#include <cstdint>
#include <string>
#include <string_view>

#include "app/game.hpp"
#include "console/session.hpp"
#include "scratch.hpp"

namespace {

const console::GameDef& theGame() {
  static const console::GameDef g = app::loadGame();
  return g;
}

// Lines that only advance the clock a long way find nothing that short ones do not, at the cost
// of the run: waits and monkeys past 9999 (five digits, or a digit before an exponent or a
// fraction) are left out.
bool slow(const std::string& line) {
  for (const char* cmd : {"wait", "until", "monkey"}) {
    if (line.rfind(cmd, 0) != 0) continue;
    std::size_t run = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      bool digit = line[i] >= '0' && line[i] <= '9';
      if (run > 0 && !digit && (line[i] == 'e' || line[i] == 'E' || line[i] == '.')) return true;
      run = digit ? run + 1 : 0;
      if (run > 4) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::Options opt;
  opt.saveDir = fuzz::emptyScratch().string();
  opt.strict = true;
  console::Session session(theGame(), opt);
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  for (int lines = 0; pos < in.size() && lines < 200 && !session.finished(); ++lines) {
    std::size_t end = in.find('\n', pos);
    if (end == std::string_view::npos) end = in.size();
    std::string line(in.substr(pos, end - pos));
    pos = end + 1;
    if (slow(line)) continue;
    auto reply = session.run(line);
    if (!reply.empty() && reply.back().rfind("ok", 0) != 0 && reply.back().rfind("error", 0) != 0)
      fuzz::fail("a reply that ends in neither ok nor error");
  }
  return 0;
}
