/*
 * Deals the numbers by drawing from a shrinking pool; both overloads end in deal() and differ only
 * in where the draw comes from.
 */
#include "shell/random_number.hpp"

#include <cmath>

namespace shell {

namespace {

template <class Draw>
std::vector<int> deal(int lo, int hi, Draw&& draw) {
  std::vector<int> pool, result;
  if (lo > hi) return result;
  // Widened to long long, since hi - lo can exceed int, and an int counter could not pass an hi of
  // INT_MAX.
  pool.reserve(static_cast<std::size_t>(static_cast<long long>(hi) - lo + 1));
  for (long long v = lo; v <= hi; ++v) pool.push_back(static_cast<int>(v));
  result.reserve(pool.size());
  while (!pool.empty()) {
    const double r = draw();
    const double last = static_cast<double>(pool.size() - 1);
    // With five left, last is 4, and r = 0.3 gives floor(1.7), index 1.
    double k = std::floor(r * last + 0.5);
    if (!(k >= 0)) k = 0;  // also NaN
    if (k > last) k = last;
    auto at = pool.begin() + static_cast<std::ptrdiff_t>(k);
    result.push_back(*at);
    pool.erase(at);
  }
  return result;
}

}  // namespace

std::vector<int> randomNumber::generateRandom(rt::Random& source, int lo, int hi) {
  return deal(lo, hi, [&] { return source.next(); });
}

std::vector<int> randomNumber::generateRandom(rt::Runtime& rt, int lo, int hi) {
  rt::Random* source = rt.services().random.get();
  if (source) return generateRandom(*source, lo, hi);
  return deal(lo, hi, [] { return 0.0; });
}

}  // namespace shell
