// Level 1 on a stand-in shell: a whole play, then its mechanisms case by case.
#include "tests/level1/fixture.hpp"

namespace l1test {

// The level part of each walkthrough, from the first scene to the bride gate, on the stand-in.
TEST_F(Level, PlaysTheWalkthroughsFromTheFirstSceneToTheBrideGate) {
  for (const char* name : {"level1.txt", "level1_hover.txt"}) {
    SCOPED_TRACE(name);
    restart();
    int adsBefore = shellDoc().ads;
    std::ifstream in(std::string(WALKTHROUGH_DIR) + "/" + name);
    ASSERT_TRUE(in);
    std::string line;
    int n = 0;
    bool inLevel = false;
    while (std::getline(in, line)) {
      ++n;
      if (line == "# ---- the level ----") inLevel = true;
      if (line == "# ---- the end ----") break;
      if (!inLevel || line.empty() || line[0] == '#') continue;
      std::string r = run(line);
      ASSERT_EQ(r.rfind("ok", 0), 0u) << name << ":" << n << ": " << line << " -> " << r;
    }
    EXPECT_TRUE(level().d[37]);
    // rules 1, 4, 5, 6, 8, 9, 16, 17, the switch and the two boards
    EXPECT_EQ(shellDoc().ads - adsBefore, 11);
    ok("wait 4000");
    EXPECT_EQ(shellDoc().scores, 1 + (name[6] == '_'));
    EXPECT_EQ(shellDoc().lastScreen, "levelpage");
  }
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
