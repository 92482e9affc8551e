// What the fonts cost: every language's texts set at the sizes the game uses, then the faces
// opened, the bytes of their files and the heap the text machinery holds; and the time to lay
// out and render a caption the cache has not seen.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "loc/tables.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/text.hpp"

namespace {

std::size_t heapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Each table's lines (keys cut off), as the label clips show them.
std::vector<std::string> texts(int table) {
  std::vector<std::string> out;
  std::string_view t = loc::table(table);
  std::size_t start = 0;
  while (start < t.size()) {
    std::size_t nl = t.find('\n', start);
    std::string_view line =
        t.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::size_t eq = line.find('=');
    if (eq != std::string_view::npos && eq + 1 < line.size()) out.emplace_back(line.substr(eq + 1));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

void report() {
  std::size_t before = heapInUse();
  auto shot = std::make_unique<platform::Offscreen>(1147, 659);
  platform::TextCache& text = shot->renderer().text();
  std::size_t laid = 0;
  for (int i = 1; i <= loc::kTableCount; ++i)
    for (const std::string& t : texts(i))
      for (int size : {14, 18, 24, 34, 60})
        for (bool bold : {false, true})
          laid += text.layout(t, size, bold, 300, 48).lines.size() > 0;
  std::size_t fonts = heapInUse();
  int drawn = 0;
  for (int i = 1; i <= loc::kTableCount; ++i)
    for (const std::string& t : texts(i)) drawn += text.get(t, 24, false, 'c', 300, 48) != nullptr;
  std::size_t textures = heapInUse();
  std::printf(
      "texts laid out: %zu in %d languages, at 5 sizes and 2 weights; %d drawn at one size\n", laid,
      loc::kTableCount, drawn);
  std::printf("faces opened: %d, from font files of %.1f MB\n", text.facesOpened(),
              static_cast<double>(text.fontFileBytes()) / 1e6);
  std::printf("heap held: %.1f MB by the fonts, %.1f MB more by the drawn texts\n",
              static_cast<double>(fonts - before) / 1e6,
              static_cast<double>(textures - fonts) / 1e6);
}

void BM_NewCaption(benchmark::State& state) {
  platform::Offscreen shot(1147, 659);
  platform::TextCache& text = shot.renderer().text();
  const std::vector<std::string> captions = {"tap: open the compartment", "المزيد من الألعاب",
                                             "ゲームをもっと遊びましょう", "और गेम",
                                             "take: 8 watering can"};
  int n = 0;
  for (auto _ : state) {
    // A text the cache has not seen, at the sizes of captions and labels.
    std::string c =
        captions[static_cast<std::size_t>(n) % captions.size()] + " " + std::to_string(n);
    benchmark::DoNotOptimize(text.get(c, 10 + n % 40, false, 'c', 230, 80));
    ++n;
  }
}
BENCHMARK(BM_NewCaption)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  report();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
