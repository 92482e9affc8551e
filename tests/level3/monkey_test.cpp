// Random taps, presses, waits and back keys on each scene of level 3 raise no runtime error.
#include "harness.hpp"

namespace l3test {
namespace {

struct Level3Monkey : Level3Game {};

TEST_F(Level3Monkey, RandomEventsOnEveryScene) {
  for (const char* scene : {"bg1", "bg2", "bg3", "bg4", "bg5", "bg6", "bg7", "bg8"}) {
    for (bool midway : {false, true}) {
      SCOPED_TRACE(std::string(scene) + (midway ? " midway" : " at the start"));
      restart();
      if (midway) {
        // Half of each scene done: boards solved, targets used, items handed over.
        level3::Level3& l = level();
        for (int f : {1, 2, 3, 4, 5, 10, 12, 14, 16, 18}) l.open[f] = true;
        for (int u : {1, 2, 3, 8, 11, 12, 13, 16, 17, 19, 20, 23, 25, 26, 34}) l.use[u] = true;
        l.kk[1] = 3;
        l.kk[2] = 4;
        l.kk[3] = 7;
        give({13, 19, 28, 42, 9, 36});
      }
      if (std::string(scene) != "bg1") enter(scene);
      EXPECT_EQ(reply("monkey 400"), "ok");
    }
  }
}

}  // namespace
}  // namespace l3test
