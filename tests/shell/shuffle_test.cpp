// The shuffle: every number of the range once, in the uneven order of its draw rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/recording.hpp"
#include "shell/random_number.hpp"

namespace shelltest {
namespace {

using shell::randomNumber;

// Returns the given numbers in turn, the last one again and again.
struct Scripted : rt::Random {
  explicit Scripted(std::vector<double> v) : values(std::move(v)) {}
  double next() override { return values[std::min(i++, values.size() - 1)]; }
  std::vector<double> values;
  std::size_t i = 0;
};

bool isRange(std::vector<int> v, int lo, int hi) {
  std::sort(v.begin(), v.end());
  std::vector<int> want(static_cast<std::size_t>(hi - lo + 1));
  std::iota(want.begin(), want.end(), lo);
  return v == want;
}

// Whatever the source returns, also out of [0, 1) or not a number, the result is the range.
TEST(Shuffle, IsAPermutationWhateverTheSourceReturns) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<double>> sources = {
      {0}, {0.999999}, {0.5}, {1}, {-0.5}, {7}, {nan}, {0.3, 0.9, 0.1, 0.75, 0.0}};
  for (const auto& values : sources)
    for (auto [lo, hi] : {std::pair{1, 16}, std::pair{1, 12}, std::pair{-3, 2}}) {
      Scripted src(values);
      EXPECT_TRUE(isRange(randomNumber::generateRandom(src, lo, hi), lo, hi))
          << values.front() << " on " << lo << ".." << hi;
    }
}

TEST(Shuffle, OneValueAndAnEmptyRange) {
  Scripted src({0.7});
  EXPECT_EQ(randomNumber::generateRandom(src, 5, 5), std::vector<int>{5});
  EXPECT_TRUE(randomNumber::generateRandom(src, 6, 5).empty());
  EXPECT_TRUE(randomNumber::generateRandom(src, 10, -10).empty());
}

// k = r x (pool size - 1), halves going up; the element at k leaves the pool.
TEST(Shuffle, TakesThePlaceNearestToTheDrawHalvesUp) {
  // Pool 1..5: 0.125 x 4 = 0.5 takes place 1; then pool 1,3,4,5: 0.5 x 3 = 1.5 takes place 2; …
  Scripted src({0.125, 0.5, 0.16, 0.99});
  EXPECT_EQ(randomNumber::generateRandom(src, 1, 5), (std::vector<int>{2, 4, 1, 5, 3}));
  Scripted low({0.124});
  EXPECT_EQ(randomNumber::generateRandom(low, 1, 3), (std::vector<int>{1, 2, 3}));
}

// On a seeded source: with four left, the ends come out 1/6 of the time each and the middle
// two 1/3 each; the ascending order of four comes out 1/(2^3 x 3!) = 1/48 of the time.
TEST(Shuffle, DrawProbabilitiesOnASeededSource) {
  platform::SeededRandom src(12345);
  const int runs = 96000;
  std::array<int, 5> first{};
  int ascending = 0;
  for (int i = 0; i < runs; ++i) {
    auto v = randomNumber::generateRandom(src, 1, 4);
    ++first[static_cast<std::size_t>(v[0])];
    if (v == std::vector<int>{1, 2, 3, 4}) ++ascending;
  }
  const double want[] = {0, 1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
  for (int k = 1; k <= 4; ++k)
    EXPECT_NEAR(first[static_cast<std::size_t>(k)] / double(runs), want[k], 0.01) << k;
  EXPECT_NEAR(ascending / double(runs), 1.0 / 48, 0.003);
}

}  // namespace
}  // namespace shelltest
