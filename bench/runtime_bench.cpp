// Cost of one frame tick and of hit testing over flat and nested trees of playing clips.
#include <benchmark/benchmark.h>

#include "runtime/runtime.hpp"

namespace {

struct World {
  std::shared_ptr<rt::Library> lib = std::make_shared<rt::Library>();
  std::shared_ptr<rt::Registry> reg = std::make_shared<rt::Registry>();
  std::unique_ptr<rt::Runtime> rt;

  // Puts the given number of playing Spinner clips, each with a Dot child, directly under the
  // document.
  explicit World(int clips) {
    lib->load("bench.json", R"({
      "document": "Doc",
      "symbols": [
        {"name": "Doc", "shape": {"box": [0, 0, 1147, 659]}},
        {"name": "Spinner", "frames": 12, "plays": true, "shape": {"box": [0, 0, 20, 20], "caption": "x"},
         "children": [{"name": "dot", "symbol": "Dot", "frames": [1, 6]}]},
        {"name": "Dot", "shape": {"kind": "ellipse", "box": [0, 0, 5, 5]}}
      ]})");
    lib->link({});
    rt = std::make_unique<rt::Runtime>(lib, reg, rt::Services{});
    auto doc = rt->startDocument();
    for (int i = 0; i < clips; ++i) {
      auto c = rt->create("Spinner");
      // Scatters the clips in a fixed pattern: clip 100 lands at 340, 180. The remainders keep a
      // 20 by 20 clip within the document's box. Places repeat after 4480 clips, so the largest
      // run stacks some exactly.
      c->x = (i * 37) % 1120;
      c->y = (i * 53) % 640;
      c->setName("s" + std::to_string(i));
      c->on(rt::EventType::MouseDown, "tap", [](rt::Event&) {});
      doc->addChild(c);
    }
  }
};

void BM_FrameTick(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  // One frame's length in microseconds, for example 40000 at 25 frames a second.
  const rt::Micros tick = static_cast<rt::Micros>(1e6 / w.rt->fps());
  for (auto _ : state) w.rt->advance(tick);
  // Counts clips rather than ticks, so the rates of the three sizes can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameTick)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    // Moves the point each time, staying inside the document's box: step 100 tests 153, 41.
    benchmark::DoNotOptimize(w.rt->hitTest((i * 13) % 1147, (i * 7) % 659));
    ++i;
  }
}
BENCHMARK(BM_HitTest)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
