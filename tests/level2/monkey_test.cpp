// Random taps, presses, waits and back keys on each scene of level 2 raise no runtime error.
#include "harness.hpp"

namespace l2test {
namespace {

struct Level2Monkey : Level2Game {};

TEST_F(Level2Monkey, RandomEventsOnEveryScene) {
  for (const char* scene : {"bg1", "bg2", "bg3", "bg4"}) {
    for (bool midway : {false, true}) {
      SCOPED_TRACE(std::string(scene) + (midway ? " midway" : " at the start"));
      restart();
      if (midway) {
        // Half of the level done: the curtain open, the man fed twice, the door lock unlocked,
        // two spots oiled and the coin slot paid.
        level2::Level2& l = level();
        l.use[7] = l.open[6] = l.use[8] = l.use[9] = l.use[12] = true;
        l.use[13] = l.use[14] = l.use[21] = true;
        l.coind = 5;
        l.sidf = 2;
      }
      if (std::string(scene) != "bg1") enter(scene);
      EXPECT_EQ(reply("monkey 400"), "ok");
    }
  }
}

}  // namespace
}  // namespace l2test
