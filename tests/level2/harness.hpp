#pragma once
// Level 2 in the whole game, driven through the console: the real shell, the real data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "console/session.hpp"
#include "tests/support/console_driver.hpp"
#include "levels/level2/level.hpp"

namespace l2test {

struct Level2Game : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<console::Session> s;

  void SetUp() override { restart(); }
  void TearDown() override {
    s.reset();
    std::filesystem::remove_all(dir);
  }
  // A fresh game from a fresh save folder, on level 2's first scene; each case of a table starts
  // here.
  void restart() {
    s.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
    dir = std::filesystem::temp_directory_path() /
          ("level2_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    o.seed = 7;
    s = std::make_unique<console::Session>(app::loadGame(), o);
    // From the title through the level strip to level 2, as a player gets there.
    run("until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\ntap "
        "nextlevel\nwait 1500\n"
        "tap coml.comlevel.levl2\nuntil scene bg1 100\nwait 0");
  }

  level2::Level2& level() {
    auto l = std::dynamic_pointer_cast<level2::Level2>(s->resolve("bgClip"));
    if (!l) throw std::runtime_error("no level 2 in bgClip");
    return *l;
  }
  // Runs console lines; each must answer ok. Returns the value of the last reply.
  std::string run(const std::string& lines) { return testsupport::runOk(*s, lines); }
  std::string reply(const std::string& line) { return testsupport::lastReply(*s, line); }
  std::string get(const std::string& what) { return run("get " + what); }
  // A scene entered the way the level's own passages enter it (a test's set-up).
  void enter(const char* label) {
    level().goScene(label);
    run("wait 0");
  }
  std::string calls() { return run("calls"); }
};

}  // namespace l2test
