// The label lookup as the shell runs it: every key a label asks for, in every language. Each
// hand-in of a label reruns the lookup of every filled slot, so this sits on every screen change.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "loc/tables.hpp"
#include "shell/lookup.hpp"

namespace {

constexpr std::array<std::string_view, 28> kKeys = {"IDS_TR_PLAY=",
                                                    "IDS_TR_MORE_GAMES=",
                                                    "IDS_TR_ARE_YOU_SURE=",
                                                    "IDS_TR_YES=",
                                                    "IDS_TR_NO=",
                                                    "IDS_TR_LEVEL_SELECT=",
                                                    "IDS_TR_MENU=",
                                                    "IDS_TR_WALKTHROUGH=",
                                                    "IDS_TR_SOUND_OFF=",
                                                    "IDS_TR_SOUND_ON=",
                                                    "IDS_TR_LEVEL_1=",
                                                    "IDS_TR_LEVEL_2=",
                                                    "IDS_TR_LEVEL_3=",
                                                    "IDS_TR_LEVEL_4=",
                                                    "IDS_TR_LEVEL_5=",
                                                    "IDS_TR_LEVEL_6=",
                                                    "IDS_TR_LEVEL_7=",
                                                    "IDS_TR_COMING_SOON=",
                                                    "IDS_TR_OPTION=",
                                                    "IDS_TR_LEVEL_COMPLETED=",
                                                    "IDS_TR_CONGRATULATION=",
                                                    "IDS_TR_RATE_THIS_GAME=",
                                                    "IDS_TR_NEXT=",
                                                    "IDS_TR_OVER_ALL_TIME=",
                                                    "IDS_TR_GAME_SCORE=",
                                                    "IDS_TR_BACK=",
                                                    "IDS_TR_NEW_LEVEL_COMING_SOON=",
                                                    "IDS_TR_REPLAY="};

// As the shell looks up: on the tables decoded at their first use.
void BM_LabelLookup(benchmark::State& state) {
  std::size_t n = 0;
  for (auto _ : state) {
    for (int lang = 1; lang <= loc::kTableCount; ++lang) {
      const shell::LabelTable& table = shell::decodedTable(loc::table(lang));
      for (std::string_view key : kKeys) {
        benchmark::DoNotOptimize(table.lookup(key));
        ++n;
      }
    }
  }
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabelLookup);

// Decoding the table at every lookup, as the shell once did: the cost the decoded tables save.
void BM_LabelLookupDecodingEachTime(benchmark::State& state) {
  std::size_t n = 0;
  for (auto _ : state) {
    for (int lang = 1; lang <= loc::kTableCount; ++lang)
      for (std::string_view key : kKeys) {
        benchmark::DoNotOptimize(shell::lookupText(loc::table(lang), key));
        ++n;
      }
  }
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabelLookupDecodingEachTime);

}  // namespace

BENCHMARK_MAIN();
