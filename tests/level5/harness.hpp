#pragma once
// Level 5 in the whole game, driven through the console: the real shell, the real data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "console/session.hpp"
#include "levels/level5/level.hpp"
#include "tests/support/console_driver.hpp"

namespace l5test {

struct Level5Game : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<console::Session> s;

  void SetUp() override { restart(); }
  void TearDown() override {
    s.reset();
    std::filesystem::remove_all(dir);
  }
  // A fresh game from a fresh save folder, on level 5's first scene; each case of a table starts
  // here.
  void restart() {
    s.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
    dir = std::filesystem::temp_directory_path() /
          ("level5_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    o.seed = 7;
    s = std::make_unique<console::Session>(app::loadGame(), o);
    run("until screen playPage 8000\nset @selectCnt 5\ntap play_btn\nuntil screen levelpage 3000\n"
        "tap coml.comlevel.levl5\nuntil scene bg1 100\nwait 0");
  }

  level5::Level5& level() {
    auto l = std::dynamic_pointer_cast<level5::Level5>(s->resolve("bgClip"));
    if (!l) throw std::runtime_error("no level 5 in bgClip");
    return *l;
  }
  std::string run(const std::string& lines) { return testsupport::runOk(*s, lines); }
  std::string reply(const std::string& line) { return testsupport::lastReply(*s, line); }
  std::string get(const std::string& what) { return run("get " + what); }
  // A scene entered the way the level's own passages enter it (a test's set-up).
  void enter(const std::string& label) {
    if (level().currentLabel() == label) return;
    level().goScene(label);
    run("wait 0");
  }
  // Items handed over directly, as a pickup would.
  void give(std::initializer_list<int> ids) {
    for (int id : ids) {
      level().addstorage(id);
      level().move_inv();
    }
  }
  void zoom(int hit) { run("tap bgClip.hit" + std::to_string(hit) + "\nwait 1000"); }
  void openPanel(int n) {
    run("tap bgClip.storagedevice.stobj" + std::to_string(n) + "\nwait 500");
  }
  void closePanel(int n) {
    run("tap bgClip.panel" + std::to_string(n) + ".close" + std::to_string(n) + "\nwait 500");
  }
  std::string calls() { return run("calls"); }
};

}  // namespace l5test
