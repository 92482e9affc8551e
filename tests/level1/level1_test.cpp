// Level 1 on a stand-in shell: a whole play, then its mechanisms case by case.
#include "tests/level1/fixture.hpp"

namespace l1test {

// The level from its first scene to the bride gate and the return to the level strip.
TEST_F(Level, PlaysFromTheFirstSceneToTheBrideGate) {
  std::ifstream in(std::string(LEVEL1_TEST_DIR) + "/play.txt");
  ASSERT_TRUE(in);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::string r = run(line);
    ASSERT_EQ(r.rfind("ok", 0), 0u) << "play.txt:" << n << ": " << line << " -> " << r;
  }
  EXPECT_EQ(shellDoc().ads, 11);  // rules 1, 4, 5, 6, 8, 9, 16, 17, the switch and the two boards
  EXPECT_EQ(run("inventory"), "ok");
}

}  // namespace l1test

namespace l1test {

// Random taps, presses, waits and keys from every scene find no runtime error.
TEST_F(Level, TheMonkeyFindsNothing) {
  for (const char* place : {"bg1", "bg3", "bg5", "zs2", "zs24"}) {
    go(place);
    EXPECT_EQ(run("monkey 2000"), "ok") << place;
  }
}

}  // namespace l1test
