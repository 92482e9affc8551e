// escape: the game in a window, or its console (--console, --script FILE).
#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "app/game.hpp"
#include "console/session.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/window.hpp"
#include "runtime/datafile.hpp"

std::vector<rt::DataFile> settingsFiles();
std::vector<rt::DataFile> musicFiles();

namespace {

// Returns 1 so that a bad argument can be reported and turned into the exit code in one statement;
// --help drops that result and exits with 0.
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
    // Takes the argument after the option and moves i past it, so the loop does not read it again
    // as an option. When the option comes last, it returns false and leaves out as it was.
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
      // from_chars stops at the first character that does not fit without calling it an error:
      // "12x" yields 12 with r.ptr at the x. Only the test against the end of the text rejects it.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return usage("--seed needs a number, not '" + v + "'");
      seeded = true;
    } else if (a == "--help" || a == "-h") {
      usage("the game");
      return 0;
    } else {
      return usage("unknown argument '" + a + "'");
    }
  }
  // The game's data and settings, parsed whole.
  auto load = []() -> std::optional<platform::WindowGame> {
    platform::WindowGame g;
    try {
      g.def = app::loadGame();
    } catch (const std::exception& e) {
      std::cerr << "escape: bad game data: " << e.what() << "\n";
      return std::nullopt;
    }
    try {
      auto files = settingsFiles();
      // Thrown inside the try, so an empty list is reported as bad settings before front() is
      // reached.
      if (files.empty()) throw platform::SettingsError("assets/settings.jsonc: not in the build");
      g.settings = std::make_shared<platform::SettingsFile>(
          platform::SettingsFile::parse(files.front().bytes, std::string(files.front().name)));
    } catch (const std::exception& e) {
      std::cerr << "escape: bad settings: " << e.what() << "\n";
      return std::nullopt;
    }
    return g;
  };
  if (!script.empty() || consoleMode) {
    auto g = load();
    if (!g) return 1;
    opt.settings = g->settings;
    // A script wins when --console is given as well.
    if (!script.empty())
      return console::runScript(g->def, opt, script, std::cout, std::cerr, platform::offscreenScreenshotter());
    return console::runInteractive(g->def, opt, std::cin, std::cout, platform::offscreenScreenshotter());
  }
  // The window parses the data while it makes itself ready to draw.
  platform::WindowOptions w;
  for (const auto& f : musicFiles()) {
    // assets/music/NAME.ogg is the sound the game calls NAME.
    std::string n(f.name);
    auto slash = n.find_last_of('/');
    auto dot = n.find_last_of('.');
    // For "assets/music/bgSound.ogg" slash is 12 and dot is 20, so this takes 7 characters from
    // 13: "bgSound". A name without a slash works too, as npos + 1 wraps to 0.
    w.tracks[n.substr(slash + 1, dot - slash - 1)] = f.bytes;
  }
  w.windowed = windowed;
  w.saveDir = opt.saveDir;
  // Without --seed the window gets 0, not the default held in opt.seed, so an explicit --seed 0
  // looks the same to it.
  w.seed = seeded ? opt.seed : 0;
  return platform::runWindow(w, load);
}
