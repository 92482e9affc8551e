#pragma once
// Level 3 in the whole game, driven through the console: the real shell, the real data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "console/session.hpp"
#include "levels/level3/level.hpp"
#include "tests/support/console_driver.hpp"

namespace l3test {

struct Level3Game : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<console::Session> s;

  void SetUp() override { restart(); }
  void TearDown() override {
    s.reset();
    std::filesystem::remove_all(dir);
  }
  // A fresh game from a fresh save folder, on level 3's first scene; each case of a table starts
  // here.
  void restart(std::uint64_t seed = 7) {
    s.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
    dir = std::filesystem::temp_directory_path() /
          ("level3_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    o.seed = seed;
    s = std::make_unique<console::Session>(app::loadGame(), o);
    run("until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\n"
        "tap coml.comlevel.levl3\nuntil scene bg1 100\nwait 0");
  }

  level3::Level3& level() {
    auto l = std::dynamic_pointer_cast<level3::Level3>(s->resolve("bgClip"));
    if (!l) throw std::runtime_error("no level 3 in bgClip");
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
  // Items handed over directly, as a scene clip without a pickup does.
  void give(std::initializer_list<int> ids) {
    for (int id : ids) {
      level().addstorage(id);
      level().move_inv();
    }
  }
  void zoom(int hit) { run("tap bgClip.hit" + std::to_string(hit) + "\nwait 1000"); }
  // Item `item` selected in the strip and dropped on `target`, a path in the scene picture.
  void use(int item, const std::string& target) {
    run("tap bgClip.storagedevice.stobj" + std::to_string(item) + "\ntap bgClip.baseImage." +
        target);
  }
  std::string calls() { return run("calls"); }
  bool adAsked() { return calls().find("ad1.interstitial") != std::string::npos; }
};

}  // namespace l3test
