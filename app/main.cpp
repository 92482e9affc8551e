// escape: the game in a window, or its console (--console, --script FILE).
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

#include "app/game.hpp"
#include "console/session.hpp"
#include "platform/sdl/window.hpp"

namespace {

int usage(const std::string& problem) {
  std::cerr << "escape: " << problem << "\n"
            << "usage: escape [--windowed] [--save-dir DIR] [--seed N]\n"
            << "       escape --console [--seed N] [--save-dir DIR] [--strict]\n"
            << "       escape --script FILE [--seed N] [--save-dir DIR] [--strict]\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool consoleMode = false, windowed = false;
  std::string script;
  console::Options opt;
  bool seeded = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--console") consoleMode = true;
    else if (a == "--windowed") windowed = true;
    else if (a == "--strict") opt.strict = true;
    else if (a == "--script") {
      if (!value(script)) return usage("--script needs a FILE");
    } else if (a == "--save-dir") {
      if (!value(opt.saveDir)) return usage("--save-dir needs a DIR");
    } else if (a == "--seed") {
      if (!value(v)) return usage("--seed needs a number");
      auto r = std::from_chars(v.data(), v.data() + v.size(), opt.seed);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return usage("--seed needs a number, not '" + v + "'");
      seeded = true;
    } else if (a == "--help" || a == "-h") {
      usage("the game");
      return 0;
    } else {
      return usage("unknown argument '" + a + "'");
    }
  }
  console::GameDef game;
  try {
    game = app::loadGame();
  } catch (const std::exception& e) {
    std::cerr << "escape: bad game data: " << e.what() << "\n";
    return 1;
  }
  if (!script.empty()) return console::runScript(game, opt, script, std::cout, std::cerr);
  if (consoleMode) return console::runInteractive(game, opt, std::cin, std::cout);
  platform::WindowOptions w;
  w.windowed = windowed;
  w.saveDir = opt.saveDir;
  w.seed = seeded ? opt.seed : 0;
  return platform::runWindow(game, w);
}
