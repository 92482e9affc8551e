#include "framework/swap_board.hpp"

#include "framework/names.hpp"
#include "shell/face.hpp"
#include "shell/random_number.hpp"

namespace framework {

namespace {

// The deal as a permutation of 1..n whatever it holds: values outside 1..n and repeats give
// way to the missing values in ascending order, and the list is cut or filled to n. A tile is
// then never sent to a frame it does not have and every piece is dealt once, so the picture
// can always be made whole.
std::vector<int> asPermutation(std::vector<int> deal, int n) {
  std::size_t size = static_cast<std::size_t>(n < 0 ? 0 : n);
  std::vector<bool> seen(size + 1, false);
  deal.resize(size, 0);
  for (int& v : deal) {
    if (v >= 1 && v <= n && !seen[static_cast<std::size_t>(v)])
      seen[static_cast<std::size_t>(v)] = true;
    else
      v = 0;
  }
  int next = 1;
  for (int& v : deal) {
    if (v != 0) continue;
    while (seen[static_cast<std::size_t>(next)]) ++next;
    v = next;
    seen[static_cast<std::size_t>(next)] = true;
  }
  return deal;
}

}  // namespace

LevelScene* SwapBoard::level() const {
  auto* s = shell::of(runtime());
  if (!s) return nullptr;
  return dynamic_cast<LevelScene*>(s->bgClip().get());
}

void SwapBoard::startfun() {
  genarr_ =
      asPermutation(shell::randomNumber::generateRandom(runtime(), 1, cfg_.tiles), cfg_.tiles);
  for (int k = 1; k <= cfg_.tiles; ++k) {
    rt::ClipPtr tile = child("s" + std::to_string(k));
    tile->buttonMode = true;
    tile->on(rt::EventType::MouseDown, rt::ListenerKey(this, "click_fun"),
             [this](rt::Event& e) { click_fun(e); });
    tile->gotoAndStop(genarr_[static_cast<std::size_t>(k - 1)]);
  }
}

bool SwapBoard::whole() const {
  auto shows = [this](int k) {
    rt::ClipPtr tile = find("s" + std::to_string(k));
    return tile && tile->currentFrame() == k;
  };
  if (cfg_.tested.empty()) {
    for (int k = 1; k <= cfg_.tiles; ++k)
      if (!shows(k)) return false;
    return true;
  }
  for (int k : cfg_.tested)
    if (!shows(k)) return false;
  return true;
}

void SwapBoard::click_fun(rt::Event& e) {
  if (solved_) return;
  rt::ClipPtr tile = e.currentTarget;
  auto j = numberAfter(tile ? tile->name() : "", "s", 1, cfg_.tiles);
  if (!j) {
    runtime().trace(path() + ": tap on '" + (tile ? tile->name() : std::string()) + "', ignored");
    return;
  }
  cf_ = tile->currentFrame();
  if (!count_) {
    st_ = *j;
    cf1_ = cf_;
    count_ = true;
  } else {
    count_ = false;
    if (rt::ClipPtr first = find("s" + std::to_string(st_))) first->gotoAndStop(cf_);
    tile->gotoAndStop(cf1_);
  }
  if (whole()) solve();
}

void SwapBoard::solve() {
  solved_ = true;
  LevelScene* lv = level();
  if (cfg_.atOnce && lv) cfg_.atOnce(*lv);
  for (int k = 1; k <= cfg_.tiles; ++k) {
    if (auto t = find("s" + std::to_string(k))) {
      t->buttonMode = false;
      t->off(rt::EventType::MouseDown, rt::ListenerKey(this, "click_fun"));
    }
  }
  // As a dial board's: the effect acts on the level current when it fires, and goes with it.
  after(cfg_.effectMs, [this] {
    if (LevelScene* l = level(); l && cfg_.effect) cfg_.effect(*l);
  });
  if (auto* s = shell::of(runtime())) s->interAdFun();
}

}  // namespace framework
