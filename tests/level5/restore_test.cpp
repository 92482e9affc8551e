// Level 5's scene clips rebuild their stage from the level's flags on every entry: each passes
// through every stage its flags record and rests at the first whose flag is clear.
#include <functional>
#include <vector>

#include "harness.hpp"

namespace l5test {
namespace {

// Adds a forced scene entry to Level5Game, so that a test can write flags straight into the level
// and then see what the entry makes of them.
struct Level5Restore : Level5Game {
  // The scene entered anew, also when it is shown now.
  void reenter(const std::string& label) {
    // The detour leaves the scene first, so the second goScene is a real change even when label is
    // already shown. bg1 detours through bg2 and the other scenes through bg1: for bg5 the path is
    // bg1, then bg5.
    level().goScene(label == "bg1" ? "bg2" : "bg1");
    level().goScene(label);
    // No game time passes here, so a clip that reads its resting frame afterwards has jumped to it
    // and not played up to it.
    run("wait 0");
  }
};

// A row holds the flags to set before the entry and one property that a clip must then have. The
// value is text because get answers in text, so numbers and booleans are compared as written.
struct Stage {
  const char* scene;
  // Indices into the level's open and use arrays. A flag that is not listed stays as restart
  // leaves it.
  std::vector<int> opens, uses;
  const char* clip;  // below the scene picture
  const char* prop;
  const char* value;
};

// Several rows follow one clip through its stages. place6 rests at frame 2 with use 6, at 3 with
// use 8 added and at 5 with open 12 added. With use 12 alone cup2 stays at frame 1 while its hole1
// shows frame 2; uses 12 and 13 together bring cup2 to frame 2.
const Stage kStages[] = {
    {"bg1", {}, {4}, "place4", "frame", "20"},
    {"bg2", {}, {5}, "place5", "frame", "2"},
    {"bg2", {11}, {5}, "place5", "frame", "4"},
    {"bg2", {11}, {5}, "place5", "tappable", "false"},
    {"bg2", {}, {6}, "place6", "frame", "2"},
    {"bg2", {}, {6, 8}, "place6", "frame", "3"},
    {"bg2", {12}, {6, 8}, "place6", "frame", "5"},
    {"bg2", {12}, {}, "door1", "frame", "2"},
    {"bg2", {}, {7, 9}, "place7", "frame", "3"},
    {"bg2", {13}, {7, 9}, "place7", "frame", "5"},
    {"bg2", {18}, {}, "opener", "frame", "2"},
    {"bg2", {18}, {}, "door3", "frame", "2"},
    {"bg2", {}, {10}, "place10", "frame", "50"},
    {"bg2", {}, {11}, "place11", "frame", "2"},
    {"bg2", {}, {11}, "place11.coin1", "frame", "1"},
    {"bg2", {}, {12}, "cup2", "frame", "1"},
    {"bg2", {}, {12}, "cup2.hole1", "frame", "2"},
    {"bg2", {}, {13}, "cup2.hole2", "frame", "2"},
    {"bg2", {}, {12, 13}, "cup2", "frame", "2"},
    {"bg2", {4}, {12, 13}, "cup2", "frame", "3"},
    {"bg2", {}, {14}, "place14", "frame", "10"},
    {"bg2", {}, {15}, "place15", "frame", "10"},
    {"bg2", {1}, {}, "cup1", "frame", "2"},
    {"bg2", {1}, {16}, "cup1.place16", "frame", "35"},
    {"bg2", {7}, {}, "cup3", "frame", "6"},
    {"bg2", {7, 8}, {}, "cup3", "frame", "7"},
    {"bg2", {7, 8, 9}, {}, "cup3", "frame", "8"},
    {"bg2", {7, 8, 9, 28}, {}, "cup3", "frame", "9"},
    {"bg2", {}, {}, "place22", "frame", "1"},
    {"bg2", {20, 21, 22}, {}, "place22", "frame", "16"},
    {"bg2", {20, 21, 22}, {22}, "place22", "frame", "47"},
    {"bg2", {20, 21, 22}, {23}, "place23", "frame", "47"},
    {"bg3", {}, {17}, "place17", "frame", "20"},
    {"bg3", {}, {18}, "place18", "frame", "2"},
    {"bg3", {}, {18, 19}, "place18", "frame", "3"},
    {"bg3", {19}, {18, 19}, "place18", "frame", "38"},
    {"bg3", {}, {20}, "place20", "frame", "8"},
    {"bg4", {}, {21}, "place21", "frame", "25"},
    {"bg4", {20}, {}, "passage", "frame", "21"},
    {"bg5", {30}, {}, "cover", "frame", "2"},
    {"bg5", {}, {25}, "place25", "frame", "2"},
    {"bg5", {3}, {25}, "place25.zss1", "visible", "false"},
    {"bg5", {}, {26}, "place26", "frame", "2"},
    {"bg5", {24}, {}, "fdoor", "frame", "22"},
    {"bg5", {3}, {}, "display", "frame", "2"},
    {"bg6", {}, {28}, "place27.ww2", "frame", "17"},
    {"bg6", {}, {28}, "place27.ww1", "frame", "1"},
    {"bg6", {25}, {}, "place27", "frame", "3"},
    {"bg6", {25}, {}, "boat", "frame", "3"},
    {"bg6", {}, {27, 28, 29}, "bigstone", "frame", "1"},
    {"bg6", {}, {27, 28, 29, 30}, "bigstone", "frame", "108"},
    {"bg6", {}, {31}, "place31", "frame", "17"},
    {"bg6", {}, {31, 32}, "place31", "frame", "18"},
    {"bg6", {25}, {31, 32}, "place31", "frame", "19"},
    {"bg6", {2}, {}, "cup1", "frame", "2"},
};

TEST_F(Level5Restore, EveryEntryPassesThroughTheRecordedStages) {
  for (const Stage& c : kStages) {
    std::string what = std::string(c.scene) + " " + c.clip + " " + c.prop;
    SCOPED_TRACE(what);
    // Each row needs a new level, because flags set for earlier rows would otherwise pile up and
    // carry a clip past the stage under test.
    restart();
    for (int f : c.opens) level().open[f] = true;
    for (int u : c.uses) level().use[u] = true;
    reenter(c.scene);
    EXPECT_EQ(get("bgClip.baseImage." + std::string(c.clip) + " " + c.prop), c.value);
    // The entry must end with this cover down, whichever stage the clip rests at.
    EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  }
}

TEST_F(Level5Restore, TakenPickupsStayTakenOnEveryEntry) {
  struct {
    const char* scene;
    // Uses come before opens here, the reverse of Stage, so the display row sets open 3 and not
    // use 3.
    std::vector<int> uses, opens;
    const char* pickup;
    int item;
  } cases[] = {
      {"bg1", {}, {}, "thing11", 11},           {"bg1", {4}, {}, "place4.thing13", 13},
      {"bg2", {10}, {}, "place10.thing21", 21}, {"bg3", {}, {}, "thing27", 27},
      {"bg4", {}, {}, "crate.thing5", 5},       {"bg5", {}, {3}, "display.thing9", 9},
      {"bg6", {}, {}, "thing31", 31},           {"bg6", {27, 28, 29, 30}, {}, "bigstone.thing6", 6},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.pickup);
    restart();
    for (int u : c.uses) level().use[u] = true;
    for (int o : c.opens) level().open[o] = true;
    reenter(c.scene);
    // Checked first with the th flag clear, so that the later false is due to the flag and not to
    // a pickup that never shows.
    EXPECT_EQ(get("bgClip.baseImage." + std::string(c.pickup) + " visible"), "true");
    level().th[c.item] = true;
    reenter(c.scene);
    EXPECT_EQ(get("bgClip.baseImage." + std::string(c.pickup) + " visible"), "false");
  }
}

TEST_F(Level5Restore, TheDisplayShowsTheValuesOfThePuzzleScreen) {
  // The nine values are 2 3 4 1 2 3 4 1 2. Neighbours differ, so a display that read one place too
  // early or too late would fail.
  for (int n = 1; n <= 9; ++n) level().pa[static_cast<std::size_t>(n)] = 1 + n % 4;
  reenter("bg5");
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(get("bgClip.baseImage.display.s" + std::to_string(n) + " frame"),
              std::to_string(1 + n % 4));
}

}  // namespace
}  // namespace l5test
