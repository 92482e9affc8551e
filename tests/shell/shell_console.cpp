// The console on the shell with the stand-in level: `shell_console --script FILE [--strict]
// [--seed N] [--save-dir DIR]`, or `--console` for commands from standard input.
#include <charconv>
#include <iostream>
#include <string>

#include "fixture_game.hpp"

// Arguments are read into options and a choice of mode, the game data is built once, and one of
// the two runners takes over, its result becoming the exit code. A bad argument, bad game data or
// no mode chosen returns 1 before anything runs.
int main(int argc, char** argv) {
  console::Options opt;
  std::string script;
  bool interactive = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A value option given last, as in "--seed" alone, matches no branch and ends in the usage
    // text.
    bool more = i + 1 < argc;
    if (a == "--strict")
      opt.strict = true;
    else if (a == "--console")
      interactive = true;
    else if (a == "--script" && more)
      script = argv[++i];
    else if (a == "--save-dir" && more)
      opt.saveDir = argv[++i];
    else if (a == "--seed" && more) {
      std::string v = argv[++i];
      auto r = std::from_chars(v.data(), v.data() + v.size(), opt.seed);
      // For "12x" the parse succeeds but stops at the x, so the end pointer must be checked too.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        std::cerr << "shell_console: --seed needs a number\n";
        return 1;
      }
    } else {
      std::cerr << "usage: shell_console (--script FILE | --console) [--strict] [--seed N] "
                   "[--save-dir DIR]\n";
      return 1;
    }
  }
  console::GameDef game;
  try {
    game = fixture::game();
  } catch (const std::exception& e) {
    std::cerr << "shell_console: bad game data: " << e.what() << "\n";
    return 1;
  }
  // A script wins when --console is given as well.
  if (!script.empty()) return console::runScript(game, opt, script, std::cout, std::cerr);
  if (interactive) return console::runInteractive(game, opt, std::cin, std::cout);
  std::cerr << "shell_console: give --script FILE or --console\n";
  return 1;
}
