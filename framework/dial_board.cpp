/*
 * Turns taps on the board's parts into dial steps, compares the dials with the configured solution
 * and, on a match, fires the configured effects. Control runs from construct to startfun, which
 * attaches the listeners, then for each tap through click_fun to test, matches and solve. solved_,
 * set in solve, keeps startfun from wiring and, unless staysLive is set, click_fun from acting.
 * Delayed callbacks look the level up again through level() instead of keeping a pointer, because
 * the current level may have changed by then.
 */
#include "framework/dial_board.hpp"

#include "framework/names.hpp"
#include "shell/face.hpp"

namespace framework {

void DialBoard::construct() {
  if (cfg_.setupMs > 0)
    after(cfg_.setupMs, [this] { startfun(); });
  else
    startfun();
}

LevelScene* DialBoard::level() const {
  auto* s = shell::of(runtime());
  if (!s) return nullptr;
  // The cast also gives nullptr when the shell's clip is not a LevelScene, so callers need only
  // one null check.
  return dynamic_cast<LevelScene*>(s->bgClip().get());
}

rt::ClipPtr DialBoard::dial(int k) const {
  rt::ClipPtr group = cfg_.dialGroup.empty() ? std::const_pointer_cast<Clip>(shared_from_this())
                                             : find(cfg_.dialGroup);
  return group ? group->find("s" + std::to_string(k)) : nullptr;
}

std::vector<std::string> DialBoard::parts() const {
  if (cfg_.selectAndStep) return {"sk1", "sk2"};
  std::vector<std::string> names;
  for (int k = 1; k <= cfg_.dials; ++k) names.push_back("s" + std::to_string(k));
  return names;
}

void DialBoard::startfun() {
  if (solved_) return;
  for (const std::string& name : parts()) {
    rt::ClipPtr part = child(name);
    part->buttonMode = true;
    part->on(rt::EventType::MouseDown, rt::ListenerKey(this, "click_fun"),
             [this](rt::Event& e) { click_fun(e); });
  }
}

bool DialBoard::matches(LevelScene* lv) const {
  for (int k = 1; k <= cfg_.dials; ++k) {
    std::size_t i = static_cast<std::size_t>(k - 1);
    // A solution shorter than the dial count cannot match: with four dials and three values the
    // test fails at k = 4 at the latest.
    if (i >= cfg_.solution.size()) return false;
    if (cfg_.value) {
      if (!lv || cfg_.value(*lv, k) != cfg_.solution[i]) return false;
    } else {
      rt::ClipPtr d = dial(k);
      if (!d || d->currentFrame() != cfg_.solution[i]) return false;
    }
  }
  if (cfg_.precondition && !(lv && cfg_.precondition(*lv))) return false;
  return true;
}

void DialBoard::turn(const rt::ClipPtr& d, int k, LevelScene* lv) {
  if (!cfg_.value) {
    // With states = 5, frame 3 goes to 4 and frame 5 wraps to 1.
    d->gotoAndStop(d->currentFrame() >= cfg_.states ? 1 : d->currentFrame() + 1);
    if (cfg_.onTurn && lv) cfg_.onTurn(*lv);
    return;
  }
  if (!lv) return;
  d->gotoAndPlay(cfg_.playFrom);
  if (cfg_.onTurn) cfg_.onTurn(*lv);
  // The callback returns a reference into the level's own storage, so assigning v changes the
  // value that matches reads later.
  int& v = cfg_.value(*lv, k);
  v = v >= cfg_.states ? 1 : v + 1;
}

void DialBoard::selectOrStep(const rt::ClipPtr& button, int k) {
  if (k == 2) {
    button->gotoAndPlay(2);
    if (cfg_.dials < 1) return;
    // With four dials the selection runs 0, 1, 2, 3, 4, 1: 0 % 4 + 1 gives the first dial and 4 %
    // 4 + 1 wraps back to it. The check above keeps the divisor from being zero.
    selected_ = selected_ % cfg_.dials + 1;
    for (int n = 1; n <= cfg_.dials; ++n)
      if (rt::ClipPtr d = dial(n)) d->glow.reset();
    if (rt::ClipPtr d = dial(selected_)) d->glow = LevelScene::glow;
    return;
  }
  button->child("s")->gotoAndPlay(2);
  if (selected_ == 0) return;
  if (rt::ClipPtr d = dial(selected_))
    d->gotoAndStop(d->currentFrame() >= cfg_.states ? 1 : d->currentFrame() + 1);
}

void DialBoard::click_fun(rt::Event& e) {
  if (solved_ && !cfg_.staysLive) return;
  rt::ClipPtr part = e.currentTarget;
  const std::string name = part ? part->name() : std::string();
  auto k =
      cfg_.selectAndStep ? numberAfter(name, "sk", 1, 2) : numberAfter(name, "s", 1, cfg_.dials);
  if (!k) {
    runtime().trace(path() + ": tap on '" + name + "', ignored");
    return;
  }
  LevelScene* lv = level();
  if (cfg_.selectAndStep) {
    selectOrStep(part, *k);
  } else if (!cfg_.canTurn || (lv && cfg_.canTurn(*lv))) {
    turn(part, *k, lv);
  }
  // The test follows even a tap that canTurn refused, so a precondition met since the last turn
  // can still solve the board.
  if (cfg_.testMs <= 0) {
    test();
    return;
  }
  // Every tap has its own test, which sees the values of the moment it runs.
  after(cfg_.testMs, [this] {
    if (LevelScene* l = level(); l && cfg_.beforeTest) cfg_.beforeTest(*l);
    test();
  });
}

void DialBoard::test() {
  LevelScene* lv = level();
  if (matches(lv)) solve(lv);
}

void DialBoard::solve(LevelScene* lv) {
  solved_ = true;
  if (cfg_.atOnce && lv) cfg_.atOnce(*lv);
  if (!cfg_.staysLive) {
    for (const std::string& name : parts()) {
      // find with a null check lets a part that is gone by now be skipped; the key must equal the
      // one startfun used, or the listener would stay.
      if (auto p = find(name)) {
        p->buttonMode = false;
        p->off(rt::EventType::MouseDown, rt::ListenerKey(this, "click_fun"));
      }
    }
  }
  // The effect acts on whatever level is current when it fires; the runtime cancels it with
  // the level that owns this board.
  after(cfg_.effectMs, [this] {
    LevelScene* l = level();
    if (!l) return;
    if (cfg_.effect) cfg_.effect(*l);
    if (cfg_.whileShown && onStage()) cfg_.whileShown(*l);
  });
  if (auto* s = shell::of(runtime())) s->interAdFun();
}

}  // namespace framework
