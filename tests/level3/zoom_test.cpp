// Level 3's seven zoom sets: where each hit area takes the picture, the factors that follow the
// flags, the back buttons that leave a scene, bg7's late hit areas, and bg6's passage.
#include <cmath>
#include <map>

#include "harness.hpp"

namespace l3test {
namespace {

struct Level3Zoom : Level3Game {
  // std::stod throws when the reply does not begin with a number, so a wrong path ends the test
  // instead of being compared as zero.
  double num(const std::string& what) { return std::stod(get(what)); }
};

// bg6 has no row because it has no zoom case here and passes on to bg7 by itself. Lookups use
// at(), which throws for a scene without an entry, so a new scene in the cases needs a row here
// too.
const std::map<std::string, const char*> kBack = {
    {"bg1", "sback_btn"},  {"bg2", "pback_btn"}, {"bg3", "vback_btn"}, {"bg4", "back_btn"},
    {"bg5", "vback_btns"}, {"bg7", "back_btnm"}, {"bg8", "back_btnj"}};

// One zoom to measure. The same hit area may appear twice with different flags, since its factor
// can depend on the state of the game.
struct Geometry {
  const char* scene;
  int hit;
  double factor;
  std::function<void(level3::Level3&)> flags;  // set before the scene is entered
  const char* clue;                            // the clue flag the zoom sets, or ""
};

TEST_F(Level3Zoom, EachHitAreaPutsItsPointAtTheViewsCentreAtItsFactor) {
  auto none = [](level3::Level3&) {};
  // Three hit areas are listed a second time with a flag set: hit7 of bg1 drops from 16 to 10 with
  // open[4], while hit2 and hit3 of bg8 rise from 4 to 8 with use[38] and use[36].
  const Geometry cases[] = {
      {"bg1", 1, 2.7, none, ""},
      {"bg1", 2, 8, none, ""},
      {"bg1", 3, 16, none, ""},
      {"bg1", 4, 16, none, ""},
      {"bg1", 5, 16, none, "cl1"},
      {"bg1", 6, 16, none, ""},
      {"bg1", 7, 16, none, ""},
      {"bg1", 8, 8, none, ""},
      {"bg1", 9, 12, none, ""},
      {"bg1", 7, 10, [](auto& l) { l.open[4] = true; }, ""},
      {"bg2", 1, 3, none, ""},
      {"bg3", 1, 3, none, ""},
      {"bg3", 2, 4, none, ""},
      {"bg4", 1, 5, none, ""},
      {"bg4", 2, 8, none, ""},
      {"bg4", 3, 10, none, ""},
      {"bg4", 4, 8, none, ""},
      {"bg4", 5, 3.5, none, ""},
      {"bg5", 1, 2, none, ""},
      {"bg5", 2, 5, none, ""},
      {"bg5", 3, 6, none, ""},
      {"bg5", 4, 8, none, ""},
      {"bg5", 5, 5, none, ""},
      {"bg7", 1, 7, none, ""},
      {"bg7", 2, 22, none, "cl2"},
      {"bg7", 3, 15, none, ""},
      {"bg7", 4, 5, none, ""},
      {"bg8", 1, 8, none, ""},
      {"bg8", 2, 4, none, ""},
      {"bg8", 3, 4, none, ""},
      {"bg8", 4, 10, none, "cl3"},
      {"bg8", 5, 5, none, ""},
      {"bg8", 6, 4, none, ""},
      {"bg8", 2, 8, [](auto& l) { l.use[38] = true; }, ""},
      {"bg8", 3, 8, [](auto& l) { l.use[36] = true; }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " hit" + std::to_string(c.hit));
    restart();
    // The flags go in before enter(), so the scene is set up with them. bg1 is already showing at
    // this point, so its flagged row also shows that the factor follows a flag changed after the
    // entry.
    c.flags(level());
    if (std::string(c.scene) != "bg1") enter(c.scene);
    std::string h = "bgClip.hit" + std::to_string(c.hit);
    // bg7's hit areas 3 and 4 are hidden on entry; their zoom is measured as if offered.
    level().setShown("hit" + std::to_string(c.hit), true);
    // Read before the tap, while the picture is unzoomed, because the formula below needs the
    // point in unzoomed coordinates.
    double hx = num(h + " x"), hy = num(h + " y");
    run("tap " + h);
    EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
    EXPECT_EQ(get(h + " visible"), "false");
    // An empty clue string starts with the terminating zero, so rows without a clue skip this
    // check.
    if (*c.clue) {
      EXPECT_EQ(get(std::string("@bgClip.") + c.clue), "true");
    }
    run("wait 1000");
    EXPECT_NEAR(num("bgClip.baseImage scaleX"), c.factor, 1e-9);
    EXPECT_NEAR(num("bgClip.baseImage scaleY"), c.factor, 1e-9);
    // A picture point h appears at x + h * factor. Setting that to the view's centre, 573.5 across
    // and 329.5 down, gives the expected offset. For hx = 200 and factor 3 the picture goes to
    // 573.5 - 600 = -26.5, and -26.5 + 600 is 573.5 again.
    EXPECT_NEAR(num("bgClip.baseImage x"), 573.5 - hx * c.factor, 1e-6);
    EXPECT_NEAR(num("bgClip.baseImage y"), 329.5 - hy * c.factor, 1e-6);
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
    const char* back = kBack.at(c.scene);
    EXPECT_EQ(get(std::string("bgClip.") + back + " visible"), "true");
    run(std::string("tap bgClip.") + back + "\nwait 500");
    // The three values are joined: x 0, y 0 and scale 1 read as "001", the unzoomed picture.
    EXPECT_EQ(
        get("bgClip.baseImage x") + get("bgClip.baseImage y") + get("bgClip.baseImage scaleX"),
        "001");
    bool late = std::string(c.scene) == "bg7" && c.hit >= 3;  // back only after item 18
    EXPECT_EQ(get(h + " visible"), late ? "false" : "true");
    // In bg2 and bg3 the same button also leaves the scene, so it has to be visible again after
    // the zoom-out. The other scenes hide it until the next zoom.
    EXPECT_EQ(get(std::string("bgClip.") + back + " visible"),
              std::string(c.scene) == "bg2" || std::string(c.scene) == "bg3" ? "true" : "false");
  }
}

TEST_F(Level3Zoom, TheBackButtonsOfBg2AndBg3LeaveForBg1OnlyWhileUnzoomed) {
  // The third field names the flag that tells the button's two uses apart: true while zoomed, when
  // a tap zooms out, and false otherwise, when a tap leads to bg1.
  struct {
    const char* scene;
    const char* back;
    const char* zoomed;
  } cases[] = {{"bg2", "pback_btn", "smyback"}, {"bg3", "vback_btn", "mybackr"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    restart();
    enter(c.scene);
    std::string back = std::string("bgClip.") + c.back;
    EXPECT_EQ(get(back + " visible"), "true");
    zoom(1);
    EXPECT_EQ(get(std::string("@bgClip.") + c.zoomed), "true");
    // The button must disappear as soon as the zoom-out starts and return 500 ms later, when the
    // flag is false again. The next tap then leaves the scene.
    run("tap " + back);
    EXPECT_EQ(run("scene"), c.scene) << "zoomed, the back button only zooms out";
    EXPECT_EQ(get(back + " visible"), "false");
    run("wait 500");
    EXPECT_EQ(get(std::string("@bgClip.") + c.zoomed), "false");
    EXPECT_EQ(get(back + " visible"), "true");
    run("tap " + back + "\nwait 0");
    EXPECT_EQ(run("scene"), "bg1");
    // Back in bg1 the set shows its hit areas and no back button.
    EXPECT_EQ(get("bgClip.sback_btn visible"), "false");
    EXPECT_EQ(get("bgClip.hit1 visible"), "true");
  }
}

TEST_F(Level3Zoom, Bg7OffersHitAreas3And4FromItem18AndHitArea3UntilTheDoorIsOpen) {
  // The expected text joins hit3 and hit4. use[34] brings both in, and open[31] then takes hit3
  // away again while hit4 stays.
  struct {
    bool use34, open31;
    const char* after;  // hit3, hit4 visible after a zoom-out
  } cases[] = {{false, false, "falsefalse"}, {true, false, "truetrue"}, {true, true, "falsetrue"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.use34) + std::to_string(c.open31));
    restart();
    enter("bg7");
    EXPECT_EQ(get("bgClip.hit3 visible") + get("bgClip.hit4 visible"), "falsefalse");
    // Set after the entry on purpose: the scene came up with both areas hidden, so a change seen
    // below must come from the zoom-out.
    level().use[34] = c.use34;
    level().open[31] = c.open31;
    zoom(1);
    run("tap bgClip.back_btnm\nwait 500");
    EXPECT_EQ(get("bgClip.hit3 visible") + get("bgClip.hit4 visible"), c.after);
    EXPECT_EQ(get("bgClip.hit1 visible") + get("bgClip.hit2 visible"), "truetrue");
    // The scripted zoom-out ends the same way, also when the picture was not zoomed.
    level().backfunctionm1();
    // The call is made with the picture already at scale 1. It still shows stop_mc and takes the
    // full 500 ms, and the hit areas must come out by the same rule as after a tap on the back
    // button.
    EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
    run("wait 500");
    EXPECT_EQ(get("bgClip.stop_mc visible"), "false");
    EXPECT_EQ(get("bgClip.hit3 visible") + get("bgClip.hit4 visible"), c.after);
  }
}

TEST_F(Level3Zoom, Bg1HidesTheHitAreasOfItsSolvedBoardsOnEntryAndAfterAZoomOut) {
  level().open[1] = true;
  level().open[3] = true;
  // The flags were set while bg1 was already showing, so the scene is left and entered again to
  // apply them.
  enter("bg2");
  enter("bg1");
  EXPECT_EQ(get("bgClip.hit2 visible") + get("bgClip.hit9 visible"), "falsefalse");
  // A zoom-out shows the hit areas again, so the solved ones have to be held back there as well as
  // on entry. hit1 and hit8 serve as the counter-check that unsolved ones do return.
  zoom(1);
  run("tap bgClip.sback_btn\nwait 500");
  EXPECT_EQ(get("bgClip.hit2 visible") + get("bgClip.hit9 visible"), "falsefalse");
  EXPECT_EQ(get("bgClip.hit1 visible") + get("bgClip.hit8 visible"), "truetrue");
}

TEST_F(Level3Zoom, Bg6PassesToBg7After1500MsUnlessLeftFirst) {
  enter("bg6");
  // Stopping at 1499 ms and adding 1 ms pins the passage to exactly 1500 ms.
  run("wait 1499");
  EXPECT_EQ(run("scene"), "bg6");
  run("wait 1");
  EXPECT_EQ(run("scene"), "bg7");
  EXPECT_EQ(get("bgClip.hit1 visible"), "true");

  restart();
  enter("bg6");
  // Leaving at 700 ms and waiting 1000 more reaches 1700 ms, past the moment of the passage. Still
  // being in bg5 shows that the pending change does not act on another scene.
  run("wait 700");
  enter("bg5");
  run("wait 1000");
  EXPECT_EQ(run("scene"), "bg5");
}

}  // namespace
}  // namespace l3test
