// Random taps, presses, waits and back keys on each scene of level 5 raise no runtime error.
#include "harness.hpp"

namespace l5test {
namespace {

struct Level5Monkey : Level5Game {};

TEST_F(Level5Monkey, RandomEventsOnEveryScene) {
  for (const char* scene : {"bg1", "bg2", "bg3", "bg4", "bg5", "bg6", "bg7"}) {
    for (bool midway : {false, true}) {
      SCOPED_TRACE(std::string(scene) + (midway ? " midway" : " at the start"));
      restart();
      if (midway) {
        // Half of the level done: the doors open, the cups of the hub solved, the booths open,
        // the crowbar, a coin and the oil can in hand, the puzzle door open.
        level5::Level5& l = level();
        for (int f : {1, 7, 8, 9, 11, 12, 13, 18, 20, 21, 22, 24, 28}) l.open[f] = true;
        for (int u : {5, 6, 7, 8, 9, 10, 14, 25, 27}) l.use[u] = true;
        l.cl[1] = true;
        give({10, 22, 31, 7, 12, 6});
      }
      enter(scene);
      EXPECT_EQ(reply("monkey 400"), "ok");
    }
  }
}

}  // namespace
}  // namespace l5test
