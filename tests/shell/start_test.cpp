// Start-up: the loading screen, the passage, the first title visit and the fields at creation.
#include "harness.hpp"

namespace shelltest {
namespace {

constexpr double kTick = 1000.0 / 30;

struct LoadCase {
  const char* what;
  std::uint64_t loaded, total;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.loaded << "/" << c.total;
}

class LoadingScreen : public ::testing::TestWithParam<LoadCase> {};

// Fully loaded (also 99.5 % and an empty total): 100 ticks of counting, then 1000 ms, then the
// passage for one tick, then the title.
TEST_P(LoadingScreen, CountsAHundredTicksThenWaitsASecond) {
  auto load = std::make_shared<ManualLoad>();
  load->loaded = GetParam().loaded;
  load->total = GetParam().total;
  Bare b(load);
  auto preloader = b.rt->document()->find("preloader");
  ASSERT_TRUE(preloader);
  auto counter = [&] { return std::get<double>(preloader->members().find("loadedval")->get()); };
  b.advanceMs(99 * kTick);
  EXPECT_EQ(counter(), 99);
  b.advanceMs(kTick);
  EXPECT_EQ(counter(), 100);
  b.advanceMs(999);
  EXPECT_EQ(b.frame(), 1);
  b.advanceMs(1);
  EXPECT_EQ(b.frame(), 2);
  b.advanceMs(34);
  EXPECT_EQ(b.rt->document()->frameLabel(), "playPage");
  EXPECT_FALSE(b.rt->document()->isPlaying());
  EXPECT_TRUE(b.rt->takeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadingScreen,
                         ::testing::Values(LoadCase{"whole", 100, 100},
                                           LoadCase{"halfUp", 995, 1000},
                                           LoadCase{"nothingToLoad", 0, 0}),
                         [](const auto& tc) { return std::string(tc.param.what); });

// A load that stalls holds the counter at its percentage, however long; once it completes the
// counter goes on from there.
TEST(LoadingScreen, StalledLoadHoldsTheCounterUntilTheLoadCompletes) {
  for (std::uint64_t stalled : {0ull, 500ull, 994ull}) {
    auto load = std::make_shared<ManualLoad>();
    load->total = 1000;
    load->loaded = stalled;
    Bare b(load);
    auto preloader = b.rt->document()->find("preloader");
    b.advanceMs(60000);
    double held = std::get<double>(preloader->members().find("loadedval")->get());
    EXPECT_EQ(held, static_cast<double>((stalled + 5) / 10)) << stalled;
    EXPECT_EQ(b.frame(), 1) << stalled;
    load->loaded = 1000;
    b.advanceMs((100 - held) * kTick + 1000);
    EXPECT_EQ(b.frame(), 2) << stalled;
  }
}

// The order of the platform calls at start-up and on the first title visit; a second visit
// asks for no banner, prompt or second-service set-up again.
TEST(StartUp, CallsInOrderAndTheOneTimeSetUpRunsOnce) {
  Play p;
  EXPECT_EQ(p.calls(),
            "ad1.start(0123456789abcdef0123456789abcdef)|app.keepawake()|"
            "app.stage(topLeft, exactFit, fullScreenInteractive)");
  p.toTitle();
  EXPECT_EQ(p.calls(),
            "ad1.banner(bottom)|prompt.setup(, Rate This App, If you like this app, please rate it!, "
            "Rate Now, Ask Me Later, Don't ask again, 0, 6, 0)|ad2.loglevel(info)|"
            "ad2.key(00000000-0000-4000-8000-000000000000)|ad2.cache()|sound.play(bgSound, 0, "
            "2147483647)");
  p.startLevel(1);
  p.calls();
  p.ok("tap options");
  p.ok("wait 600");
  p.ok("tap optionsPanel.menuBtn");
  EXPECT_EQ(p.calls(), "ad1.interstitial()|sound.stopall()|sound.play(bgSound, 0, 2147483647)");
  EXPECT_EQ(p.member("adCallVar"), "true");
}

TEST(StartUp, FreshInstallFieldsAtTheirValuesAtCreation) {
  Play p;
  for (auto [m, v] : std::vector<std::pair<const char*, const char*>>{{"lev", "2"},
                                                                      {"selectCnt", "4"},
                                                                      {"selvar", "false"},
                                                                      {"hfj1", "false"},
                                                                      {"strloc", "1"},
                                                                      {"loc1", "none"},
                                                                      {"loc2", "none"},
                                                                      {"bgClip", "(removed) ()"},
                                                                      {"tId1", "0"},
                                                                      {"timeCount1", "0"},
                                                                      {"timeCount7", "0"},
                                                                      {"gameScore5", "0"},
                                                                      {"overallScore", "0"},
                                                                      {"mint", "none"},
                                                                      {"pauseSoundVar", "false"},
                                                                      {"adCnt", "0"},
                                                                      {"getstring", "none"},
                                                                      {"getstring18", "none"}})
    EXPECT_EQ(p.member(m), v) << m;
  // bgClip holds an empty clip, in no tree, until the first level replaces it.
  EXPECT_EQ(p.lines("tree bgClip"), "- - 1 true\nok\n");
  // ...and the console does not take it for a level being played.
  EXPECT_EQ(p.run("scene"), "error no level");
  EXPECT_EQ(p.value("get stopPanel visible"), "false");
  EXPECT_EQ(p.value("get gamesClose_mc visible"), "false");
}

// The back-key handler of the start-up takes the key on every screen: the exit confirmation
// shows, and the key never goes on to the application's exit, neither while the confirmation
// already shows nor while it fades. Only its "yes" ends the game.
TEST(BackKey, TakenOnEveryScreenItNeverExits) {
  Play p;
  auto back = [&p](const std::string& where) {
    p.calls();
    p.ok("key back");
    EXPECT_EQ(p.value("get gamesClose_mc visible"), "true") << where;
    EXPECT_EQ(p.calls().find("app.exit()"), std::string::npos) << where;
  };
  auto dismiss = [&p] {
    p.ok("tap gamesClose_mc.no_btn");
    p.ok("wait 700");
  };
  back("the loading screen");
  p.toTitle();
  back("the title");
  back("the title, the confirmation showing");
  p.ok("tap gamesClose_mc.no_btn");
  p.ok("wait 300");
  back("the title, the confirmation fading");
  dismiss();
  p.ok("set @selectCnt 5");
  p.toStrip();
  back("the level strip");
  dismiss();
  p.startLevel(5);
  back("the game screen");
  dismiss();
  p.ok("tap options");
  p.ok("wait 500");
  back("the options panel");
  dismiss();
  p.ok("tap optionsPanel.closeOp");
  p.ok("wait 500");
  p.ok("tap bgClip.exit_mc");
  p.ok("until screen escapepage 5000");
  back("the congratulation page");
  dismiss();
  p.ok("tap nextbtnn");
  back("the score page");
  p.calls();
  p.ok("tap gamesClose_mc.yes_btn");
  EXPECT_EQ(p.calls(), "sound.stopall()|app.exit()");
}

}  // namespace
}  // namespace shelltest
