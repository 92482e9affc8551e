#pragma once
// A stand-in shell for level 1's tests: it creates the level the way the game screen does and
// records what the level asks of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/session.hpp"
#include "tests/support/console_driver.hpp"
#include "shell/shell.hpp"
#include "levels/level1/level.hpp"
#include "levels/level1/level1.hpp"
#include "shell/face.hpp"

namespace l1test {

class FixtureShell : public rt::Clip, public shell::Shell {
 public:
  void construct() override {
    frame(2, [this] {
      stop();
      after(10, [this] { startLevel(); });
    });
  }
  void describe(rt::MemberTable& m) override {
    m.clip("bgClip", level_);
    m.integer("ads", ads);
    m.integer("scores", scores);
    m.integer("incs", incs);
    m.text("lastScreen", lastScreen);
    m.add("tId1", [this] { return rt::Value(static_cast<std::int64_t>(tId1)); });
  }
  void startLevel() {
    if (owner_) runtime().dropOwner(owner_);
    if (level_) level_->removeFromParent();
    owner_ = runtime().newOwner();
    auto l = runtime().createByClass("level1", owner_);
    owner_->object = l;
    level_ = l;
    child("cont_mc")->addChild(l);
  }

  rt::ClipPtr bgClip() const override { return level_; }
  rt::ClipPtr ophide() const override { return find("ophide"); }
  rt::ClipPtr options() const override { return find("options"); }
  void startPlayTimer(int) override {
    runtime().clear(tId1);
    tId1 = runtime().setInterval(runtime().shellOwner(), 1000, [this] { ++seconds; });
  }
  void stopPlayTimer(int) override { runtime().clear(tId1); }
  int timeCount(int) const override { return seconds; }
  int gameScore(int) const override { return 0; }
  void interAdFun() override { ++ads; }
  void scoreFunc(int) override {
    runtime().clear(tId1);
    ++scores;
  }
  void incFunc() override { ++incs; }
  void gotoScreen(const std::string& label) override {
    lastScreen = label;
    gotoAndStop(label);
  }
  void locText(int, const std::string&) override {}

  int ads = 0, scores = 0, incs = 0, seconds = 0;
  rt::Handle tId1 = 0;
  std::string lastScreen;

 private:
  rt::OwnerPtr owner_;
  rt::ClipPtr level_;
};

inline console::GameDef game() {
  auto lib = std::make_shared<rt::Library>();
  // Stands in for the shell: its document, the options button, and the signs that the level's
  // buttons carry, as plain boxes of their size (the whole game's tests load the real ones).
  lib->load("fixture.json",
            R"({"document": "FixtureDoc", "fps": 30, "stage": {"width": 1147, "height": 659},
    "symbols": [
      {"name": "FixtureDoc", "class": "FixtureShell", "frames": 3, "labels": {"levelpage": 1, "addlevel": 2, "escapepage": 3},
       "plays": true,
       "children": [
         {"name": "cont_mc", "symbol": "FixtureBox", "frames": 2},
         {"name": "ophide", "symbol": "FixtureBox", "frames": 2, "visible": false},
         {"name": "options", "symbol": "FixtureOptions", "frames": 2, "x": 1040, "y": 4}]},
      {"name": "FixtureBox"},
      {"name": "FixtureOptions", "shape": {"box": [0, 0, 100, 40], "caption": "options"}},
      {"name": "GlyphArrowLeft", "mouseChildren": false, "shape": {"box": [0, 0, 24, 40]}},
      {"name": "GlyphArrowRight", "mouseChildren": false, "shape": {"box": [0, 0, 24, 40]}},
      {"name": "GlyphArrowDown", "mouseChildren": false, "shape": {"box": [0, 0, 40, 24]}}]})");
  for (const char* f : {"levels/level1/level1.json", "levels/level1/items.json", "levels/level1/clips.json",
                        "assets/banner.json"}) {
    std::ifstream in(std::filesystem::path(SOURCE_DIR) / f);
    std::stringstream ss;
    ss << in.rdbuf();
    lib->load(f, ss.str());
  }
  auto reg = std::make_shared<rt::Registry>();
  reg->add("FixtureShell", [] { return std::make_shared<FixtureShell>(); });
  level1::registerClasses(*reg);
  shell::registerClasses(*reg);  // the completion banner is the shell's label clip
  lib->link(reg->names());
  return {lib, reg};
}

// One console session on the fixture, in strict mode, with the level started.
struct Level : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("level1_test_" + std::to_string(::getpid()));
  std::unique_ptr<console::Session> s;

  void SetUp() override {
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    s = std::make_unique<console::Session>(game(), o);
    ok("until scene bg1 2000");
  }
  void TearDown() override {
    s.reset();
    std::filesystem::remove_all(dir);
  }
  // Runs a command and returns its last reply line.
  std::string run(const std::string& line) { return testsupport::lastReply(*s, line); }
  void ok(const std::string& line) { testsupport::expectOk(*s, line); }
  std::string get(const std::string& what) {
    std::string r = run("get " + what);
    return r.rfind("ok ", 0) == 0 ? r.substr(3) : r == "ok" ? "" : "ERR(" + r + ")";
  }
  // Runs a script of console lines, each of which must answer ok.
  void script(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      auto r = run(line);
      ASSERT_EQ(r.rfind("ok", 0), 0u) << line << " -> " << r;
    }
  }
  // A new level object, as a new visit of the game screen makes one.
  void restart() {
    s->runtime().guarded("restart", [&] {
      if (shellDoc().frameLabel() == "addlevel")
        shellDoc().startLevel();
      else
        shellDoc().gotoAndStop("addlevel");
    });
    ok("wait 20");  // the game screen makes its level 10 ms after it is shown
    ok("until scene bg1 1000");
  }
  level1::Level1& level() {
    auto l = std::dynamic_pointer_cast<level1::Level1>(shellDoc().bgClip());
    return *l;
  }
  FixtureShell& shellDoc() { return dynamic_cast<FixtureShell&>(*s->runtime().document()); }
  void go(const std::string& label) {
    s->runtime().guarded("go", [&] { level().goLabel(label); });
    s->runtime().runDue();
  }
  // Puts item n in the bar as its pickup would.
  void give(int n) {
    auto& l = level();
    l.temp[static_cast<std::size_t>(n)] = true;
    l.addToInventory1(l.object(n), n);
    l.moveInventory();
  }
  void select(int n) { ok("tap bgClip.inventory.obj" + std::to_string(n)); }
};

}  // namespace l1test
