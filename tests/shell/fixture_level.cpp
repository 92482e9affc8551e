#include "fixture_level.hpp"

#include "framework/level_end.hpp"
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

  // The end every level shares, on this level's slot.
  framework::LevelEnd end() const {
    return {n_, n_ == 5 ? shell::kEscapePage : shell::kLevelPage, n_ != 5};
  }

 private:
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
      if (auto lvl = std::dynamic_pointer_cast<FixtureLevel>(owner()->object.lock()))
        framework::exitStep(*lvl, lvl->end());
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
