#pragma once
// A fixture shell and a fixture level that uses every framework mechanism, driven through the
// console. The authoring data is tests/framework/fixture.json, read from the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/session.hpp"
#include "tests/support/console_driver.hpp"
#include "framework/dial_board.hpp"
#include "framework/drag_board.hpp"
#include "framework/level_scene.hpp"
#include "framework/scene_clip.hpp"
#include "framework/swap_board.hpp"
#include "shell/face.hpp"

namespace fw_test {

// The shell as the levels see it, recording what they ask of it.
class FwShell : public rt::Clip, public shell::Shell {
 public:
  rt::ClipPtr bgClip() const override { return level; }
  rt::ClipPtr ophide() const override { return find("ophide"); }
  rt::ClipPtr options() const override { return find("options"); }
  void startPlayTimer(int n) override {
    calls.push_back("startPlayTimer(" + std::to_string(n) + ")");
    runtime().clear(tId[n]);
    tId[n] = runtime().setInterval(runtime().shellOwner(), 1000, [this, n] { ++timeCount_[n]; });
  }
  void stopPlayTimer(int n) override {
    calls.push_back("stopPlayTimer(" + std::to_string(n) + ")");
    runtime().clear(tId[n]);
  }
  int timeCount(int n) const override { return timeCount_.count(n) ? timeCount_.at(n) : 0; }
  int gameScore(int n) const override { return gameScore_.count(n) ? gameScore_.at(n) : 0; }
  void interAdFun() override { calls.push_back("interAdFun"); }
  void scoreFunc(int n) override {
    calls.push_back("scoreFunc(" + std::to_string(n) + ")");
    runtime().clear(tId[n]);
    gameScore_[n] = timeCount(n) > 0 ? 50000 / timeCount(n) * 100 : 0;
  }
  void incFunc() override { calls.push_back("incFunc"); }
  void gotoScreen(const std::string& label) override {
    calls.push_back("gotoScreen(" + label + ")");
    leaveGame();
    gotoAndStop(label);
  }
  void locText(int, const std::string&) override {}
  void keepReachedEnd(std::function<void()> record) override { reachedEnd = std::move(record); }

  void describe(rt::MemberTable& m) override { m.clip("bgClip", level); }

  // The game screen with a new level of class `cls`, as the shell's level start does it.
  void startLevel(const std::string& cls) {
    leaveGame();
    gotoAndStop("addlevel");
    owner_ = runtime().newOwner();
    level = runtime().createByClass(cls, owner_);
    child("cont_mc")->addChild(level);
  }
  // Leaving the game screen drops the level's work unless a test wants to see it kept.
  void leaveGame() {
    if (auto record = std::exchange(reachedEnd, nullptr)) record();
    if (owner_ && dropOnLeave) runtime().dropOwner(owner_);
    if (level) level->removeFromParent();
  }

  rt::ClipPtr level;
  bool dropOnLeave = true;
  std::function<void()> reachedEnd;
  std::vector<std::string> calls;
  std::map<int, rt::Handle> tId;

 private:
  rt::OwnerPtr owner_;
  std::map<int, int> timeCount_, gameScore_;
};

// Variants of the fixture level, picked before a level start.
struct Variant {
  bool hideStopOnEveryEntry = true;
  std::string finalScreen = "levelpage";
  bool opensNextLevel = true;
};
inline Variant& variant() {
  static Variant v;
  return v;
}

class FwLevel : public framework::LevelScene {
 public:
  FwLevel() : LevelScene(makeConfig()) {
    bg1.name = "hitfunk";
    bg1.hits = 3;
    bg1.factors = {3, 5, 8};
    bg1.backButton = "back_btn";
    bg1.restoreHits = [this] {
      if (open[5]) setShown("hit2", false);
    };
    bg1.onZoomIn = [this](int n) {
      if (n == 2) cl[1] = true;
    };
    bg1.factorMember = "numm";
    bg1.indexMember = "zhbg1";
    bg1.timeoutMember = "cto";

    bg2.name = "vhitfun";
    bg2.hits = 1;
    bg2.factors = {8};
    bg2.backButton = "vback_btn";
    bg2.previousScene = "bg1";
    bg2.factorMember = "vnumm";
    bg2.indexMember = "vzhbg1";
    bg2.timeoutMember = "vcto";
    bg2.zoomedMember = "myback";

    rules = {
        {{3}, 1, {}, [this] {
           use[1] = true;
           freeobject();
           interAdFun();
         }},
        {{4}, 1, [this] { return open[1]; }, [this] { use[2] = true; }},
        {{4, 5}, 2, {}, [this] {
           hideObject(selectedId());
           if (++coind == 2) freeobject();
         }},
        {{6}, 3, {}, [this] {
           use[3] = true;
           freeobject();
           removeItem(2);
         }},
        {{7}, 4, [this] { return stateFrame(7) == 2; }, [this] {
           use[4] = true;
           freeobject();
         }},
        {{8}, 1, [this] { return gvarr; }, [this] {
           --gcout;
           child("storagedevice.stobj8.txt1")->text = std::to_string(gcout);
           if (gcout == 0) freeobject();
         }},
    };
    panelRules[1] = {[this] { return static_cast<bool>(th[6]); }, 1, [this] { setStateFrame(1, 2); }};
  }

  void construct() override {
    frame(1, [this] {
      sceneEntry({&bg1});
      if (open[4]) child("baseImage.box")->gotoAndStop(2);
      if (open[5]) setShown("hit2", false);
    });
    frame(2, [this] {
      sceneEntry({&bg2});
      wireDropTarget(child("baseImage.hitstobj4"));
    });
    for (int f = 3; f <= 7; ++f) frame(f, [this] { sceneEntry({}); });
  }

  void describe(rt::MemberTable& m) override {
    LevelScene::describe(m);
    describeZoomSet(m, bg1);
    describeZoomSet(m, bg2);
    m.integer("coind", coind);
    for (int k = 1; k <= 3; ++k)
      m.integer("pa" + std::to_string(k), pa[static_cast<std::size_t>(k)]);
  }

  // The named handlers of the level, one line each.
  void backfunction1() { zoomOut(bg1); }

  framework::ZoomSet bg1, bg2;
  int coind = 0;
  std::array<int, 4> pa{0, 1, 1, 1};  // the values of the puzzle screen's dials, [1..3]
  std::vector<int> pickups;  // what pickupEffects saw

 protected:
  void pickupEffects(int n) override {
    pickups.push_back(n);
    if (th[7] && !fr[7]) {
      fr[7] = true;
      open[6] = true;
    }
  }

 private:
  static framework::LevelConfig makeConfig() {
    framework::LevelConfig c;
    c.slot = 2;
    c.objects = 31;
    c.panels = 2;
    c.takenLimit = 35;
    c.counted[0] = {8, 3, {20, 21, 22}};
    c.hideStopOnEveryEntry = variant().hideStopOnEveryEntry;
    c.finalScreen = variant().finalScreen;
    c.opensNextLevel = variant().opensNextLevel;
    return c;
  }
};

// The picture of scene bg1: its pickups, pieces and drop targets.
class FwPic1 : public framework::SceneClip {
 public:
  void construct() override {
    frame(1, [this] {
      for (int n : {1, 2, 3, 4, 5, 7}) pickup("thing" + std::to_string(n), n);
      for (const char* t : {"hitstobj1", "hitstobj2", "hitstobjx"}) target(t);
      for (int k : {20, 21, 22}) piece("thing" + std::to_string(k), 1);
    });
  }
};

// Panel 1's content: its step spot opens it and then closes it again; open, it offers item 6.
class FwContent1 : public framework::SceneClip {
 public:
  void construct() override {
    frame(1, [this] {
      target("hitstobj3");
      stepSpot("zs", [this] { gotoAndStop(2); });
    });
    frame(2, [this] {
      pickup("thing6", 6);
      stepSpot("zs", [this] { gotoAndStop(1); });
    });
  }
};

// The gate of scene bg2, one way like the levels' clips: item 3 on its target unlocks it (seen
// from the next entry on), its step spot opens it for good and lights the lamp.
class FwGate : public framework::SceneClip {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj1", 1, 2); });
    frame(2, [this] {
      openingSpot("zs", 9, 3, [this] {
        if (auto* sh = dynamic_cast<FwShell*>(lv().shell()))
          sh->calls.push_back(lv().open[9] ? "lamp(open9)" : "lamp");
        if (auto lamp = inScene("lamp")) lamp->gotoAndStop(2);
      });
    });
  }
};

// A three-dial lock in the box of scene bg1.
class FwDial : public framework::DialBoard {
 public:
  FwDial() : DialBoard(config()) {}

 private:
  static framework::DialConfig config() {
    framework::DialConfig c;
    c.dials = 3;
    c.states = 4;
    c.solution = {2, 4, 1};
    c.canTurn = [](framework::LevelScene& l) { return !l.fl[1]; };
    c.precondition = [](framework::LevelScene& l) { return !l.fl[2]; };
    c.atOnce = [](framework::LevelScene& l) {
      if (auto* f = dynamic_cast<FwLevel*>(&l)) f->backfunction1();
    };
    c.effect = [](framework::LevelScene& l) {
      l.open[4] = true;
      if (auto box = l.findPath("baseImage.box")) box->gotoAndStop(2);
    };
    return c;
  }
};

// The swap boards of scene bg4: `cup`'s board tests every tile, `cup2`'s only tiles 1 and 2.
inline framework::SwapConfig swapConfig() {
  framework::SwapConfig c;
  c.tiles = 4;
  c.atOnce = [](framework::LevelScene& l) { l.fl[3] = true; };
  c.effect = [](framework::LevelScene& l) {
    l.open[7] = true;
    if (auto cup = l.findPath("baseImage.cup")) cup->gotoAndStop(2);
  };
  return c;
}
inline framework::SwapConfig swapPartConfig() {
  framework::SwapConfig c;
  c.tiles = 4;
  c.tested = {1, 2};
  c.effectMs = 500;
  c.effect = [](framework::LevelScene& l) {
    l.open[8] = true;
    if (auto cup = l.findPath("baseImage.cup2")) cup->gotoAndStop(2);
  };
  return c;
}

// The drag board of scene bg5: three pieces, three track areas, three holes.
inline framework::DragConfig dragConfig() {
  framework::DragConfig c;
  c.pieces = 3;
  c.tracks = 3;
  c.holes = 3;
  c.effect = [](framework::LevelScene& l) {
    l.open[10] = true;
    if (auto pla = l.findPath("baseImage.pla")) pla->gotoAndStop(2);
    if (auto* sh = dynamic_cast<FwShell*>(l.shell())) sh->calls.push_back("effect");
  };
  return c;
}

// The dials of the puzzle screen (bg6) step the level's values pa1..pa3 once `use5` is set;
// each tap is tested 500 ms later; solved, the level returns to bg3 if it is still there.
inline framework::DialConfig nineConfig() {
  framework::DialConfig c;
  c.dials = 3;
  c.states = 4;
  c.solution = {2, 1, 4};
  c.setupMs = 0;
  c.value = [](framework::LevelScene& l, int k) -> int& {
    return static_cast<FwLevel&>(l).pa[static_cast<std::size_t>(k)];
  };
  c.canTurn = [](framework::LevelScene& l) { return static_cast<bool>(l.use[5]); };
  c.onTurn = [](framework::LevelScene& l) { l.setShown("panel_stop_mc", true); };
  c.testMs = 500;
  c.beforeTest = [](framework::LevelScene& l) { l.setShown("panel_stop_mc", false); };
  c.staysLive = true;
  c.atOnce = [](framework::LevelScene& l) { l.setShown("panel_stop_mc", true); };
  c.effectMs = 600;
  c.effect = [](framework::LevelScene& l) {
    l.setShown("panel_stop_mc", false);
    l.open[11] = true;
  };
  c.whileShown = [](framework::LevelScene& l) { l.goScene("bg3"); };
  return c;
}

// The select-and-step board of scene bg7: sk2 selects a dial of `puz`, sk1 steps it.
inline framework::DialConfig selectConfig() {
  framework::DialConfig c;
  c.dials = 3;
  c.states = 3;
  c.solution = {3, 1, 2};
  c.setupMs = 0;
  c.selectAndStep = true;
  c.dialGroup = "puz";
  c.effect = [](framework::LevelScene& l) {
    l.open[12] = true;
    if (auto cup = l.findPath("baseImage.cup")) cup->gotoAndStop(2);
  };
  return c;
}

// A random source that returns its script, over and over; empty, it always returns 0.
struct ScriptedRandom : rt::Random {
  explicit ScriptedRandom(std::vector<double> v) : values(std::move(v)) {}
  double next() override { return values.empty() ? 0 : values[at++ % values.size()]; }
  std::vector<double> values;
  std::size_t at = 0;
};

inline console::GameDef fixtureGame() {
  std::ifstream in(std::string(FW_FIXTURE_DIR) + "/fixture.json");
  std::stringstream text;
  text << in.rdbuf();
  auto lib = std::make_shared<rt::Library>();
  lib->load("fixture.json", text.str());
  auto reg = std::make_shared<rt::Registry>();
  reg->add("fwShell", [] { return std::make_shared<FwShell>(); });
  reg->add("fwlevel", [] { return std::make_shared<FwLevel>(); });
  reg->add("fwDial", [] { return std::make_shared<FwDial>(); });
  reg->bind<framework::SwapBoard>("fwSwap", swapConfig());
  reg->bind<framework::SwapBoard>("fwSwapPart", swapPartConfig());
  reg->bind<framework::DragBoard>("fwDrag", dragConfig());
  reg->bind<framework::DialBoard>("fwNine", nineConfig());
  reg->bind<framework::DialBoard>("fwSelect", selectConfig());
  reg->add("fwPic1", [] { return std::make_shared<FwPic1>(); });
  reg->add("fwContent1", [] { return std::make_shared<FwContent1>(); });
  reg->add("fwGate", [] { return std::make_shared<FwGate>(); });
  lib->link(reg->names());
  return {lib, reg};
}

// One console session on the fixture, with the level started and its first `startGame` run.
struct Framework : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("framework_test_" + std::to_string(::getpid()));
  std::unique_ptr<console::Session> s;

  void SetUp() override { start(); }
  void TearDown() override {
    if (s) {
      EXPECT_EQ(errors(), "") << "runtime errors";
    }
    s.reset();
    variant() = {};
    std::filesystem::remove_all(dir);
  }
  void start() {
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    s = std::make_unique<console::Session>(fixtureGame(), o);
    shell().startLevel("fwlevel");
    run("wait 0");
  }
  FwShell& shell() { return static_cast<FwShell&>(*s->runtime().document()); }
  FwLevel& level() { return static_cast<FwLevel&>(*shell().level); }
  rt::Runtime& rt() { return s->runtime(); }
  // The random source from now on: the next deal draws these values, in a loop.
  void randomScript(std::vector<double> values) {
    rt().services().random = std::make_shared<ScriptedRandom>(std::move(values));
  }
  // Runs console lines; each must answer ok. Returns the last reply's value.
  std::string run(const std::string& lines) { return testsupport::runOk(*s, lines); }
  // The reply of one console line, whatever it is.
  std::string reply(const std::string& line) { return testsupport::lastReply(*s, line); }
  std::string get(const std::string& what) { return run("get " + what); }
  std::string errors() {
    std::string out;
    for (auto& e : rt().takeErrors()) out += e + "\n";
    return out;
  }
  // Adds items directly, as a scene clip that hands items over does.
  void give(std::initializer_list<int> ids) {
    for (int id : ids) {
      level().addstorage(id);
      level().move_inv();
    }
  }
  void giveRange(int from, int to) {
    for (int id = from; id <= to; ++id) {
      level().addstorage(id);
      level().move_inv();
    }
  }
  std::string calls() {
    std::string out;
    for (auto& c : shell().calls) out += (out.empty() ? "" : " ") + c;
    shell().calls.clear();
    return out;
  }
  // A mouse-down on `clip` delivered to its listeners, whether or not a tap could reach it.
  void downOn(const rt::ClipPtr& clip, void (framework::LevelScene::*op)(rt::Event&)) {
    rt::Event e{rt::EventType::MouseDown, clip, clip, 0, 0, {}, false};
    (level().*op)(e);
  }
};

}  // namespace fw_test
