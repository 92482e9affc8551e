// Random taps, presses, waits and back keys on each scene of level 4 raise no runtime error.
#include "harness.hpp"

namespace l4test {
namespace {

struct Level4Monkey : Level4Game {};

TEST_F(Level4Monkey, RandomEventsOnEveryScene) {
  for (const char* scene : {"bg1", "bg2", "bg3", "bg4", "bg5", "bg6"}) {
    for (bool midway : {false, true}) {
      SCOPED_TRACE(std::string(scene) + (midway ? " midway" : " at the start"));
      restart();
      if (midway) {
        // Half of the level done: the cabinet and the gate open, the relay chain run, two
        // sockets and three stations used, the cups open, and the items of the bat game held.
        level4::Level4& l = level();
        l.open[1] = l.open[7] = l.open[8] = l.open[4] = l.open[5] = true;
        l.use[7] = l.use[8] = l.use[9] = l.use[12] = l.use[27] = l.use[28] = true;
        l.use[13] = l.use[15] = l.use[17] = l.use[19] = l.use[21] = true;
        give({8, 20, 29, 34, 1, 2, 3});
      }
      if (std::string(scene) != "bg1") enter(scene);
      EXPECT_EQ(reply("monkey 400"), "ok");
    }
  }
}

}  // namespace
}  // namespace l4test
