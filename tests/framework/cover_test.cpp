// The cover of runs: `panel_stop_mc` held by the runs of scene clips and by an open panel.
#include "fixture.hpp"

namespace fw_test {
namespace {

// Two runs of bg1's picture, and one of a clip that stays through every scene.
struct Runs {
  rt::ClipPtr a, b, strip;
};

// The action takes the fixture and the clips as arguments because the table is built before its
// level starts. Each lambda therefore works on the clips of the level running when the step is
// played, not on ones captured earlier.
struct Step {
  const char* what;
  std::function<void(Framework&, Runs&)> act;
  bool covered;  // `panel_stop_mc` shown after the step
};

void hold(Framework& t, const rt::ClipPtr& run) {
  t.level().holdRunCover(run);
}
void release(Framework& t, const rt::ClipPtr& run) {
  t.level().releaseRunCover(run);
}
// Taps the first stored item, so `give({1})` has to come first. It also works during a held run,
// since the strip still takes taps then.
void openPanel(Framework& t) {
  t.run("tap bgClip.storagedevice.stobj1\nwait 500");
}
void closePanel(Framework& t) {
  t.run("tap bgClip.panel1.close1\nwait 500");
}
// The zero wait follows the scene change so that work already due is done before the cover is
// read, without moving the clock on.
void leaveScene(Framework& t) {
  t.level().goScene("bg2");
  t.run("wait 0");
}

// The cover is expected while a panel is open or a clip on the stage holds it. Holds belong to
// clips and are not counted: in the case of two runs, a holds twice, yet one release of a and one
// of b uncover the scene. A count would still stand at one there.
TEST_F(Framework, ARunKeepsItsCoverWhateverPanelsDoAndLosesItWithTheStage) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"a panel opened and closed during a run",
       {{"hold a", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"open", [](auto& t, auto&) { openPanel(t); }, true},
        {"close", [](auto& t, auto&) { closePanel(t); }, true},
        {"release a", [](auto& t, auto& r) { release(t, r.a); }, false}}},
      {"a run that ends while a panel is open",
       {{"open", [](auto& t, auto&) { openPanel(t); }, true},
        {"hold a", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"release a", [](auto& t, auto& r) { release(t, r.a); }, true},
        {"close", [](auto& t, auto&) { closePanel(t); }, false}}},
      {"two runs, and one holding twice",
       {{"hold a", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"hold b", [](auto& t, auto& r) { hold(t, r.b); }, true},
        {"hold a again", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"release a", [](auto& t, auto& r) { release(t, r.a); }, true},
        {"release b", [](auto& t, auto& r) { release(t, r.b); }, false}}},
      {"a release by a clip that holds nothing",
       {{"hold a", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"release b", [](auto& t, auto& r) { release(t, r.b); }, true},
        {"release a", [](auto& t, auto& r) { release(t, r.a); }, false}}},
      {"runs cut short by a scene change",
       {{"hold a", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"hold b", [](auto& t, auto& r) { hold(t, r.b); }, true},
        {"leave the scene", [](auto& t, auto&) { leaveScene(t); }, false},
        {"open", [](auto& t, auto&) { openPanel(t); }, true},
        {"close", [](auto& t, auto&) { closePanel(t); }, false}}},
      {"a run that goes on through a scene change",
       {{"hold strip", [](auto& t, auto& r) { hold(t, r.strip); }, true},
        {"hold a", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"leave the scene", [](auto& t, auto&) { leaveScene(t); }, true},
        {"release strip", [](auto& t, auto& r) { release(t, r.strip); }, false}}},
      {"a holder taken off the stage while a panel is open",
       {{"hold a", [](auto& t, auto& r) { hold(t, r.a); }, true},
        {"open", [](auto& t, auto&) { openPanel(t); }, true},
        {"remove a", [](auto&, auto& r) { r.a->removeFromParent(); }, true},
        {"close", [](auto& t, auto&) { closePanel(t); }, false}}},
      {"a hold asked for by a clip already off the stage",
       {{"remove a", [](auto&, auto& r) { r.a->removeFromParent(); }, false},
        {"hold a", [](auto& t, auto& r) { hold(t, r.a); }, false},
        {"open", [](auto& t, auto&) { openPanel(t); }, true},
        {"close", [](auto& t, auto&) { closePanel(t); }, false}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case begins with a new level, so no hold or open panel is carried over from the case
    // before.
    s.reset();
    start();
    give({1});
    // Looked up after `start()`, because clips of the previous case belong to a level that has
    // been replaced.
    Runs r{level().findPath("baseImage.box"), level().findPath("baseImage.thing1"),
           level().storagedevice()};
    // A null clip would make the later steps meaningless, so a missing one ends the test here.
    ASSERT_TRUE(r.a && r.b && r.strip);
    for (auto& step : c.steps) {
      SCOPED_TRACE(step.what);
      step.act(*this, r);
      EXPECT_EQ(get("bgClip.panel_stop_mc visible"), step.covered ? "true" : "false");
      // Checks the state behind the picture as well as the picture itself. Either side may account
      // for the cover: once a is released under an open panel, `panelvar1` alone has to keep it.
      EXPECT_EQ(level().runCoverHeld() || level().panelvar1, step.covered);
    }
  }
}

TEST_F(Framework, TheCoverOfARunTakesTheTapsOfTheSceneButNotTheStrip) {
  give({1});
  level().holdRunCover(level().findPath("baseImage.box"));
  EXPECT_EQ(get("bgClip.baseImage.hitstobj1 tappable"), "false");
  // Closing the panel also hides a cover, so this pair shows that the close looks at the run's
  // hold first.
  openPanel(*this);
  closePanel(*this);
  EXPECT_EQ(get("bgClip.baseImage.hitstobj1 tappable"), "false")
      << "the closed panel leaves the run covered";
  EXPECT_EQ(get("bgClip.storagedevice.stobj1 tappable"), "true");
  // The release has to name the clip that took the hold. The scene has not changed, so the same
  // path still leads to it.
  level().releaseRunCover(level().findPath("baseImage.box"));
  EXPECT_EQ(get("bgClip.baseImage.hitstobj1 tappable"), "true");
}

}  // namespace
}  // namespace fw_test
