// Frame cost of drawing a busy scene (300 placeholder clips with captions) through the clip
// renderer, next to SDL drawing the same rectangles and caption textures directly. The ratio
// is the price of walking the tree, its alpha, clipping and text lookup.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/renderer.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/text.hpp"

namespace {

constexpr int kClips = 300;
// 300 clips in 20 columns make 15 rows, with cells of 57.35 by about 43.93. The row count is an
// integer division, so kClips should stay a multiple of kCols or the last row falls below the
// picture.
constexpr int kCols = 20;

// Holds one grid of boxes in two forms, built by the same loop: symbols in the library for the
// clip renderer, and plain rectangles for the direct SDL calls. A change to one form must be made
// to the other, or the ratio compares different pictures.
struct Scene {
  std::shared_ptr<rt::Library> lib = std::make_shared<rt::Library>();
  std::shared_ptr<rt::Registry> reg = std::make_shared<rt::Registry>();
  std::unique_ptr<rt::Runtime> rt;
  platform::Offscreen shot{1147, 659};
  struct Box {
    SDL_FRect rect;
    SDL_Color fill;
    std::string caption;
  };
  std::vector<Box> boxes;

  Scene() {
    std::string syms, kids;
    const double w = 1147.0 / kCols, h = 659.0 / (kClips / kCols);
    for (int i = 0; i < kClips; ++i) {
      // Gives neighbouring boxes different colours. From i = 222 the sum outgrows 24 bits, so the
      // mask keeps the text at six digits; the Uint8 casts below drop the same high bits, and both
      // forms get equal colours.
      unsigned fill = 0x204060u + static_cast<unsigned>(i) * 0x010305u;
      char col[8];
      std::snprintf(col, sizeof col, "%06x", fill & 0xFFFFFF);
      std::string name = "item" + std::to_string(i);
      // Each symbol starts with a comma because it follows the "Doc" entry in the list; the
      // children below have none before the first.
      syms += R"(,{"name": ")" + name + R"(", "shape": {"kind": "rect", "box": [0, 0, )" + std::to_string(w - 4) + ", " +
              std::to_string(h - 4) + R"(], "fill": "#)" + col + R"(", "caption": "item )" + std::to_string(i) +
              R"(", "captionSize": 12}})";
      // Item 45 falls in column 5 and row 2, at x = 286.75 and y = 87.87.
      double x = (i % kCols) * w, y = (i / kCols) * h;
      kids += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) + R"(", "symbol": ")" + name +
              R"(", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
      boxes.push_back({SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w - 4),
                                 static_cast<float>(h - 4)},
                       SDL_Color{static_cast<Uint8>(fill >> 16), static_cast<Uint8>(fill >> 8), static_cast<Uint8>(fill), 255},
                       "item " + std::to_string(i)});
    }
    lib->load("bench.json", R"({"document": "Doc", "symbols": [{"name": "Doc", "children": [)" + kids + "]}" + syms + "]}");
    // No class names are handed in, as the registry stays empty here.
    lib->link({});
    rt = std::make_unique<rt::Runtime>(lib, reg, rt::Services{});
    rt->startDocument();
  }
};

// Built at the first call and then shared, so its set-up stays outside both timed loops.
Scene& scene() {
  static Scene s;
  return s;
}

void BM_RendererFrame(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) s.shot.draw(*s.rt);
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMicrosecond);

void BM_DirectSdlFrame(benchmark::State& state) {
  Scene& s = scene();
  // Draws on the same surface as the clip renderer. SDL textures belong to the renderer that made
  // them, so this one needs a text cache of its own.
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.shot.surface());
  platform::TextCache text(r);
  struct Caption {
    SDL_Texture* tex;
    int w, h;
  };
  std::vector<Caption> caps;
  for (const auto& b : s.boxes) {
    Caption c{nullptr, 0, 0};
    // Fetched before the timed loop, which leaves text lookup out of the direct cost. The size 12
    // matches captionSize in the scene.
    c.tex = text.get(b.caption, 12, false, c.w, c.h);
    caps.push_back(c);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
      const auto& b = s.boxes[i];
      SDL_SetRenderDrawColor(r, b.fill.r, b.fill.g, b.fill.b, 255);
      SDL_RenderFillRectF(r, &b.rect);
      if (!caps[i].tex) continue;
      // Centres the caption: one 30 wide in a box of 53.35 starts 11.675 from its left edge.
      SDL_FRect dst{b.rect.x + (b.rect.w - caps[i].w) / 2, b.rect.y + (b.rect.h - caps[i].h) / 2,
                    static_cast<float>(caps[i].w), static_cast<float>(caps[i].h)};
      SDL_RenderCopyF(r, caps[i].tex, nullptr, &dst);
    }
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
}
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMicrosecond);

// Prints the two frame costs side by side as a ratio once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps the time of plain runs and skips aggregates such as means. Times come in each
  // benchmark's own unit, microseconds for both.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto a = times_.find("BM_RendererFrame"), b = times_.find("BM_DirectSdlFrame");
    // A filter on the command line can leave either benchmark out; then no ratio is printed.
    if (a != times_.end() && b != times_.end() && b->second > 0)
      std::printf("renderer / direct SDL frame cost: %.2f (%.0f us vs %.0f us, %d clips with captions)\n",
                  a->second / b->second, a->second, b->second, kClips);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
