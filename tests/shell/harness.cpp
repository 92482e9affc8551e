/*
 * Play sends each test step as a console command to one strict session with a fixed seed. Its road
 * helpers build on each other: finishLevel goes through startLevel, which falls back to toStrip
 * and so to toTitle. Bare bypasses the console and wires a runtime to recording services that
 * write to one log. Both launch the definition held by game().
 */
#include "harness.hpp"

#include <fstream>
#include <random>

#include "fixture_game.hpp"
#include "platform/file_store.hpp"
#include "tests/support/console_driver.hpp"

namespace shelltest {

const console::GameDef& game() {
  // Built on the first call and shared by later launches; if building throws, the next call tries
  // again.
  static const console::GameDef g = fixture::game();
  return g;
}

TempDir::TempDir() {
  static std::mt19937_64 gen(std::random_device{}());
  path = std::filesystem::temp_directory_path() / ("shell-test-" + std::to_string(gen()));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  // Taking the error code keeps a failed removal from throwing out of the destructor, which would
  // end the test process.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void TempDir::writeRecord(const std::string& json) const {
  std::ofstream(path / "Derev.json") << json;
}

Play::Play(const TempDir* dir) {
  // A folder passed in stays the caller's and can serve a second launch; own_ is declared before
  // session_, so it outlives the session.
  if (!dir) {
    own_ = std::make_unique<TempDir>();
    dir = own_.get();
  }
  console::Options opt;
  opt.strict = true;
  opt.seed = 7;
  opt.saveDir = dir->path.string();
  session_ = std::make_unique<console::Session>(game(), opt);
}

std::string Play::run(const std::string& line) { return testsupport::lastReply(*session_, line); }

void Play::ok(const std::string& line) { testsupport::expectOk(*session_, line); }

std::string Play::value(const std::string& line) { return testsupport::valueOf(*session_, line); }

std::string Play::lines(const std::string& line) {
  std::string out;
  for (const auto& l : session_->run(line)) out += l + "\n";
  return out;
}

void Play::toTitle() {
  ok("until screen playPage 5000");
}

void Play::toStrip() {
  toTitle();
  ok("tap play_btn");
  EXPECT_EQ(screen(), "levelpage");
}

void Play::startLevel(int n) {
  if (screen() != "levelpage") toStrip();
  // The button may be on another page of the strip: slide there first.
  std::string b = "coml.comlevel.levl" + std::to_string(n);
  // A button left of the stage needs nextlevel: x = -300 taps that, x = 1500 taps prevlevel. After
  // four slides the tap below is tried regardless.
  for (int i = 0; i < 4 && run("get " + b + " tappable") != "ok true"; ++i) {
    double x = std::stod(value("get " + b + " bounds"));
    ok(std::string("tap ") + (x < 0 ? "nextlevel" : "prevlevel"));
    ok("wait 1000");
  }
  ok("tap " + b);
  ok("wait 10");  // the new level object replaces the last one in bgClip
  // Without the wait above, the previous level's gamestart, already true, could satisfy this at
  // once.
  ok("until @bgClip.gamestart true 1000");
}

void Play::finishLevel(int n, int seconds) {
  startLevel(n);
  ok("wait " + std::to_string(seconds * 1000));
  ok("tap bgClip.exit_mc");
  ok(std::string("until screen ") + (n == 5 ? "escapepage" : "levelpage") + " 5000");
}

Bare::Bare(std::shared_ptr<rt::LoadProgress> load, const std::string& arch) {
  rt::Services s;
  s.stores = std::make_shared<platform::FileStoreFactory>(dir.path);
  s.sound = std::make_shared<platform::RecordingSound>(log);
  s.ads1 = std::make_shared<platform::RecordingAds1>(log);
  s.ads2 = std::make_shared<platform::RecordingAds2>(log);
  s.prompt = std::make_shared<platform::RecordingPrompt>(log);
  s.links = std::make_shared<platform::RecordingLinks>(log);
  auto app = std::make_shared<ArmApp>(log);
  app->arch = arch;
  s.app = app;
  s.random = std::make_shared<platform::SeededRandom>(1);
  s.load = load ? load : std::make_shared<platform::InstantLoad>(1);
  rt = std::make_unique<rt::Runtime>(game().library, game().registry, s);
  rt->startDocument();
  rt->runDue();
}

std::string Bare::calls() {
  std::string out;
  // Two calls a and b give "a|b"; an empty log gives "".
  for (const auto& c : log->take()) out += (out.empty() ? "" : "|") + c;
  return out;
}

}  // namespace shelltest
