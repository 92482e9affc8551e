#pragma once
// Level 4 in the whole game, driven through the console: the real shell, the real data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "console/session.hpp"
#include "levels/level4/level.hpp"
#include "tests/support/console_driver.hpp"

namespace l4test {

using Flags = std::function<void(level4::Level4&)>;

struct Level4Game : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<console::Session> s;

  void SetUp() override { restart(); }
  void TearDown() override {
    s.reset();
    std::filesystem::remove_all(dir);
  }
  // A fresh game from a fresh save folder, on level 4's first scene; each case of a table starts
  // here.
  void restart(unsigned seed = 7) {
    s.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
    dir = std::filesystem::temp_directory_path() /
          ("level4_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    o.seed = seed;
    s = std::make_unique<console::Session>(app::loadGame(), o);
    // From the title through the level strip to level 4, as a player gets there.
    run("until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\n"
        "tap coml.comlevel.levl4\nuntil scene bg1 200\nwait 0");
  }

  level4::Level4& level() {
    auto l = std::dynamic_pointer_cast<level4::Level4>(s->resolve("bgClip"));
    if (!l) throw std::runtime_error("no level 4 in bgClip");
    return *l;
  }
  // Runs console lines; each must answer ok. Returns the value of the last reply.
  std::string run(const std::string& lines) { return testsupport::runOk(*s, lines); }
  std::string reply(const std::string& line) { return testsupport::lastReply(*s, line); }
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
  void zoom(int hit) { run("tap bgClip.hit" + std::to_string(hit) + "\nwait 1000"); }
  void select(int item) { run("tap bgClip.storagedevice.stobj" + std::to_string(item)); }
  // Item `item` on the drop target at `target` (a path below bgClip).
  void use(int item, const std::string& target) {
    select(item);
    run("tap bgClip." + target);
  }
  std::string held() { return get("@bgClip.inventoryIds"); }
  std::string calls() { return run("calls"); }
  bool adAsked() { return calls().find("ad1.interstitial") != std::string::npos; }
};

}  // namespace l4test
