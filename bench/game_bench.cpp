// The whole game on the virtual clock: start-up from the data to the title, and the walkthrough
// of all five levels, so that a slower runtime, framework or level shows up as a number.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game.hpp"
#include "console/session.hpp"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SaveFolder {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "escape_bench";
  SaveFolder() { reset(); }
  ~SaveFolder() { std::filesystem::remove_all(dir); }
  void reset() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
};

console::Options options(const SaveFolder& f) {
  console::Options o;
  o.saveDir = f.dir.string();
  o.strict = true;
  o.seed = 7;  // the walkthroughs read the tiles this seed deals
  return o;
}

// Loading the data and linking the classes, then the loading screen to the title.
void BM_StartUp(benchmark::State& state) {
  SaveFolder f;
  for (auto _ : state) {
    console::Session s(app::loadGame(), options(f));
    auto r = s.run("until screen playPage 8000");
    if (r.empty() || r.back().rfind("ok", 0) != 0) state.SkipWithError("the title never came");
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Every line of the whole-game walkthrough, from a fresh install to the score page.
void BM_WholeGame(benchmark::State& state) {
  std::istringstream lines(readFile(ESCAPE_WALKTHROUGHS "/game.txt"));
  std::vector<std::string> script;
  for (std::string l; std::getline(lines, l);) script.push_back(l);
  if (script.empty()) state.SkipWithError("no walkthrough");
  console::GameDef game = app::loadGame();
  SaveFolder f;
  for (auto _ : state) {
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
    console::Session s(game, options(f));
    for (const auto& l : script) {
      auto r = s.run(l);
      if (!r.empty() && r.back().rfind("ok", 0) != 0) {
        state.SkipWithError(("walkthrough: " + l + " -> " + r.back()).c_str());
        break;
      }
    }
  }
  state.counters["lines"] = static_cast<double>(script.size());
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
