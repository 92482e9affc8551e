#include "framework/dial_board.hpp"

#include "framework/names.hpp"
#include "shell/face.hpp"

namespace framework {

void DialBoard::construct() {
  if (cfg_.setupMs > 0) after(cfg_.setupMs, [this] { startfun(); });
  else startfun();
}

LevelScene* DialBoard::level() const {
  auto* s = shell::of(runtime());
  if (!s) return nullptr;
  return dynamic_cast<LevelScene*>(s->bgClip().get());
}

void DialBoard::startfun() {
  if (solved_) return;
  for (int k = 1; k <= cfg_.dials; ++k) {
    rt::ClipPtr dial = child("s" + std::to_string(k));
    dial->buttonMode = true;
    dial->on(rt::EventType::MouseDown, rt::ListenerKey(this, "click_fun"), [this](rt::Event& e) { click_fun(e); });
  }
}

bool DialBoard::matches(LevelScene* lv) const {
  for (int k = 1; k <= cfg_.dials; ++k) {
    rt::ClipPtr dial = find("s" + std::to_string(k));
    std::size_t i = static_cast<std::size_t>(k - 1);
    if (!dial || i >= cfg_.solution.size() || dial->currentFrame() != cfg_.solution[i]) return false;
  }
  if (cfg_.precondition && !(lv && cfg_.precondition(*lv))) return false;
  return true;
}

void DialBoard::click_fun(rt::Event& e) {
  if (solved_) return;
  rt::ClipPtr dial = e.currentTarget;
  auto k = numberAfter(dial ? dial->name() : "", "s", 1, cfg_.dials);
  if (!k) {
    runtime().trace(path() + ": tap on '" + (dial ? dial->name() : std::string()) + "', ignored");
    return;
  }
  LevelScene* lv = level();
  bool turns = !cfg_.canTurn || (lv && cfg_.canTurn(*lv));
  if (turns) dial->gotoAndStop(dial->currentFrame() >= cfg_.states ? 1 : dial->currentFrame() + 1);
  if (!matches(lv)) return;

  solved_ = true;
  if (cfg_.atOnce && lv) cfg_.atOnce(*lv);
  for (int n = 1; n <= cfg_.dials; ++n) {
    if (auto d = find("s" + std::to_string(n))) {
      d->buttonMode = false;
      d->off(rt::EventType::MouseDown, rt::ListenerKey(this, "click_fun"));
    }
  }
  // The effect acts on whatever level is current when it fires; the runtime cancels it with
  // the level that owns this board.
  after(cfg_.effectMs, [this] {
    if (LevelScene* l = level(); l && cfg_.effect) cfg_.effect(*l);
  });
  if (auto* s = shell::of(runtime())) s->interAdFun();
}

}  // namespace framework
