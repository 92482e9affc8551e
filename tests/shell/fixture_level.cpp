#include "fixture_level.hpp"

#include "shell/face.hpp"

namespace fixture {

namespace {

class FixtureLevel : public rt::Clip {
 public:
  explicit FixtureLevel(int n) : n_(n) {}

  void construct() override {
    frame(2, [this] {
      stop();
      after(0, [this] { startGame(); });
    });
  }
  void describe(rt::MemberTable& m) override {
    m.boolean("gamestart", gamestart);
    m.integer("starts", starts);
  }

  void startGame() {
    auto* s = shell::of(runtime());
    ++starts;
    if (auto c = s->ophide()) c->visible = false;
    if (!gamestart) {
      s->startPlayTimer(n_);
      gamestart = true;
    }
  }

  void endfnn() {
    auto* s = shell::of(runtime());
    tweeningFunc();
    s->scoreFunc(n_);
    if (n_ != 5) s->incFunc();
  }

 private:
  void tweeningFunc() {
    shell::of(runtime())->stopPlayTimer(n_);
    runtime().tween(child("levelCompleted"), 1, {{rt::Prop::X, 570}, {rt::Prop::Y, 331}});
    after(1800, [this] { finalTweeingFn33(); });
  }
  void finalTweeingFn33() {
    runtime().tween(child("levelCompleted"), 1, {{rt::Prop::X, 570}, {rt::Prop::Y, -331}});
    after(1000, [this] { finish2ndLevel(); });
  }
  void finish2ndLevel() {
    shell::of(runtime())->gotoScreen(n_ == 5 ? shell::kEscapePage : shell::kLevelPage);
  }

  int n_;
  bool gamestart = false;
  int starts = 0;
};

// The way out: a tap plays its opening run, whose last stage ends the level.
class FixtureExit : public rt::Clip {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      on(rt::EventType::Click, rt::ListenerKey(this, "open"), [this](rt::Event&) {
        off(rt::EventType::Click, rt::ListenerKey(this, "open"));
        gotoAndPlay(2);
      });
    });
    frame(totalFrames(), [this] {
      stop();
      if (auto o = shell::of(runtime())->options()) o->visible = false;
      after(400, [this] {
        if (auto lvl = std::dynamic_pointer_cast<FixtureLevel>(owner()->object.lock()))
          lvl->endfnn();
      });
    });
  }
};

// Stands for a solved puzzle board: asks for the full-screen ad.
class FixtureAdButton : public rt::Clip {
 public:
  void construct() override {
    on(rt::EventType::Click, rt::ListenerKey(this, "ad"),
       [this](rt::Event&) { shell::of(runtime())->interAdFun(); });
  }
};

}  // namespace

void registerClasses(rt::Registry& reg) {
  for (int n = 1; n <= 5; ++n)
    reg.add("level" + std::to_string(n), [n] { return std::make_shared<FixtureLevel>(n); });
  reg.add("fixtureExit", [] { return std::make_shared<FixtureExit>(); });
  reg.add("fixtureAdButton", [] { return std::make_shared<FixtureAdButton>(); });
}

}  // namespace fixture
