#pragma once
// One level of the whole game, driven through the console: the real shell, the real data, a fresh
// save folder for every test. A level's tests name what sets their level apart in a small config:
//
//   struct Config {
//     using Level = levelN::LevelN;       // the class the level strip puts into bgClip
//     static constexpr int number = N;    // names the save folder and the failure messages
//     static constexpr std::uint64_t seed = 7;
//     static constexpr const char* reach = "...";  // console lines from the title to its bg1
//   };
//
// and derive their fixture from LevelGame<Config>, adding the helpers only that level needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game.hpp"
#include "console/session.hpp"
#include "tests/support/console_driver.hpp"

namespace testsupport {

template <class Config>
struct LevelGame : ::testing::Test {
  using Level = typename Config::Level;

  std::filesystem::path dir;
  std::unique_ptr<console::Session> s;

  void SetUp() override { restart(); }
  void TearDown() override {
    s.reset();
    std::filesystem::remove_all(dir);
  }
  // A fresh game from a fresh save folder, on the level's first scene; each case of a table starts
  // here.
  void restart(std::uint64_t seed = Config::seed) {
    s.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
    dir = std::filesystem::temp_directory_path() /
          ("level" + std::to_string(Config::number) + "_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    o.seed = seed;
    s = std::make_unique<console::Session>(app::loadGame(), o);
    run(Config::reach);
  }

  Level& level() {
    auto l = std::dynamic_pointer_cast<Level>(s->resolve("bgClip"));
    if (!l) throw std::runtime_error("no level " + std::to_string(Config::number) + " in bgClip");
    return *l;
  }
  // Runs console lines; each must answer ok. Returns the value of the last reply.
  std::string run(const std::string& lines) { return runOk(*s, lines); }
  std::string reply(const std::string& line) { return lastReply(*s, line); }
  std::string get(const std::string& what) { return run("get " + what); }
  // A scene entered the way the level's own passages enter it (a test's set-up).
  void enter(const std::string& label) {
    level().goScene(label);
    run("wait 0");
  }
  // Items handed over directly, as a scene clip's pickup does.
  void give(std::initializer_list<int> ids) {
    for (int id : ids) {
      level().addstorage(id);
      level().move_inv();
    }
  }
  // The zoom of hit area `hit` in the scene picture, played to its end.
  void zoom(int hit) { run("tap bgClip.hit" + std::to_string(hit) + "\nwait 1000"); }
  std::string calls() { return run("calls"); }
  bool adAsked() { return calls().find("ad1.interstitial") != std::string::npos; }
};

}  // namespace testsupport
