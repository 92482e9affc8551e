#pragma once
// `randomNumber.generateRandom(lo, hi)`: the whole numbers lo to hi in a random order, as the
// swap boards deal their tiles.
#include <vector>

#include "runtime/runtime.hpp"

namespace shell {

struct randomNumber {
  // Each draw takes r from [0, 1) and the pool's element at round(r x (pool size - 1)), halves
  // going up; so the first and last of the pool come out half as often as the others. Whatever
  // the source returns, the result holds every number once. lo > hi gives an empty list.
  static std::vector<int> generateRandom(rt::Random& source, int lo, int hi);
  // On the runtime's random source; without one every draw takes the pool's first element.
  static std::vector<int> generateRandom(rt::Runtime& rt, int lo, int hi);
};

}  // namespace shell
