// The busiest frame of each level, reached by the level's walkthrough: the game's renderer
// drawing it, next to a plain replay of exactly the SDL calls the renderer made for it, on the
// same software renderer and textures. The ratio is all the renderer adds to SDL's own work.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "console/session.hpp"
#include "platform/sdl/renderer.hpp"

namespace {

constexpr int kLevels = 5;

std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

int shownClips(const rt::Clip& c) {
  if (!c.visible) return 0;
  int n = 1;
  for (const auto& k : c.children()) n += shownClips(*k);
  return n;
}

// A picture in memory at the design size, as the console's screenshots draw it.
struct Picture {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1147, 659, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<platform::Renderer> renderer = sdl ? std::make_unique<platform::Renderer>(sdl) : nullptr;
  ~Picture() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

struct Busiest {
  std::filesystem::path dir;
  std::unique_ptr<console::Session> session;
  Picture shot;
  platform::DrawLog log;
  std::size_t line = 0;  // the walkthrough's line after which the frame is the busiest
  std::string scene, error;
  int clips = 0;

  ~Busiest() {
    session.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  // Plays the walkthrough from the start up to and with line `upTo` (all of it for -1), and
  // returns the line after which the renderer issued the most drawing calls.
  std::size_t play(const console::GameDef& game, const std::vector<std::string>& script, std::size_t upTo) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    o.seed = 7;  // the walkthroughs read the tiles this seed deals
    session = std::make_unique<console::Session>(game, o);
    std::size_t most = 0, best = 0;
    for (std::size_t i = 0; i < script.size() && i <= upTo; ++i) {
      auto r = session->run(script[i]);
      if (r.empty()) continue;
      if (r.back().rfind("ok", 0) != 0) {
        error = "line " + std::to_string(i + 1) + ": " + script[i] + " -> " + r.back();
        break;
      }
      shot.renderer->record(session->runtime(), 1, 1, nullptr, log);
      if (log.primitives() > most) {
        most = log.primitives();
        best = i;
      }
    }
    return best;
  }

  void find(const console::GameDef& game, int level) {
    dir = std::filesystem::temp_directory_path() / ("escape_frame_bench_" + std::to_string(level));
    auto script = lines(std::string(ESCAPE_WALKTHROUGHS) + "/level" + std::to_string(level) + ".txt");
    if (script.empty() || !shot.renderer) {
      error = script.empty() ? "no walkthrough" : std::string("no renderer: ") + SDL_GetError();
      return;
    }
    line = play(game, script, static_cast<std::size_t>(-1));
    if (!error.empty()) return;
    play(game, script, line);
    rt::Runtime& rt = session->runtime();
    shot.renderer->record(rt, 1, 1, nullptr, log);
    auto r = session->run("scene");
    scene = r.empty() ? "?" : r.back().substr(r.back().find(' ') + 1);
    clips = shownClips(*rt.stage());
  }
};

Busiest& busiest(int level) {
  static std::map<int, std::unique_ptr<Busiest>> frames;
  auto& f = frames[level];
  if (!f) {
    static console::GameDef game = app::loadGame();
    f = std::make_unique<Busiest>();
    f->find(game, level);
  }
  return *f;
}

void BM_Renderer(benchmark::State& state) {
  Busiest& b = busiest(static_cast<int>(state.range(0)));
  if (!b.error.empty()) state.SkipWithError(b.error.c_str());
  for (auto _ : state) {
    b.shot.renderer->draw(b.session->runtime(), 1, 1);
    SDL_RenderPresent(b.shot.sdl);
  }
  state.counters["primitives"] = static_cast<double>(b.log.primitives());
}

void BM_Replay(benchmark::State& state) {
  Busiest& b = busiest(static_cast<int>(state.range(0)));
  if (!b.error.empty()) state.SkipWithError(b.error.c_str());
  for (auto _ : state) {
    b.log.replay(b.shot.sdl);
    SDL_RenderPresent(b.shot.sdl);
  }
  state.counters["calls"] = static_cast<double>(b.log.calls().size());
}

// Prints each level's two frame costs and their ratio once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred)
        times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nbusiest frame of each level's walkthrough (CPU time a frame, software renderer, 1147 x 659):\n");
    for (int level = 1; level <= kLevels; ++level) {
      auto a = times_.find("BM_Renderer/" + std::to_string(level)), b = times_.find("BM_Replay/" + std::to_string(level));
      if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
      const Busiest& f = busiest(level);
      std::printf("level %d, %s after line %zu: %d clips shown, %zu SDL calls (%zu drawing): renderer %.0f us, replay %.0f us, "
                  "renderer / replay %.2f\n",
                  level, f.scene.c_str(), f.line + 1, f.clips, f.log.calls().size(), f.log.primitives(), a->second, b->second,
                  a->second / b->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  for (int level = 1; level <= kLevels; ++level) {
    benchmark::RegisterBenchmark("BM_Renderer", BM_Renderer)->Arg(level)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Replay", BM_Replay)->Arg(level)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
