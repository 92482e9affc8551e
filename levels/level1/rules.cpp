// Level 1's use rules, keyed by the place the target stands in, and the scene handlers.
#include <functional>

#include "framework/names.hpp"
#include "levels/level1/level.hpp"

namespace level1 {

namespace {

constexpr int kAnyItem = 0;

struct UseRule {
  int item;           // the selected item id, or kAnyItem (with or without a selection)
  const char* label;  // the place the target stands in
  int balloon;        // for the balloons: the target's number, else 0
  int guard;          // step flag that must be unset; the rule sets it first
  bool removes;       // the item leaves the bar
  std::function<bool(const Level1&)> condition;
  std::function<void(Level1&)> effect;
  bool ad;
};

void toFrame(Level1& l, const char* clip, int frame) {
  l.child(clip)->gotoAndStop(frame);
}

void dartOnBalloon(Level1& l, int n) {
  toFrame(l, ("balloon" + std::to_string(n)).c_str(), 3);
  l.freeSecondObj();
  l.dummy()->id.reset();
}

void vampireFed(Level1& l) {
  toFrame(l, "vampire", 2);
  l.after(300, [&l] { l.closeVampireTomb(); });
}

bool frankensteinChosen(const Level1& l) {
  return l.d[36];
}

// The back button goes at once, so that the gate's 200 ms cannot be walked out of.
void brideGateOpens(Level1& l) {
  l.child("bck_btn")->visible = false;
  l.after(200, [&l] { l.brideFunc(); });
}

const std::vector<UseRule>& rules() {
  static const std::vector<UseRule> table = {
      {1, "zs2", 0, 1, true, {}, [](Level1& l) { toFrame(l, "clownBox", 3); }, true},
      {2, "zs3", 1, 4, false, {}, [](Level1& l) { dartOnBalloon(l, 1); }, false},
      {2, "zs3", 2, 5, false, {}, [](Level1& l) { dartOnBalloon(l, 2); }, false},
      {2, "zs3", 3, 6, false, {}, [](Level1& l) { dartOnBalloon(l, 3); }, true},
      {4, "zs19", 0, 8, true, {}, [](Level1& l) { toFrame(l, "spiderWeb", 3); }, true},
      {3, "zs8", 0, 9, true, {}, [](Level1& l) { toFrame(l, "magician", 2); }, true},
      {7, "bg4", 0, 12, true, {}, [](Level1& l) { l.after(300, [&l] { l.mumFunc(); }); }, false},
      {6, "zs12", 0, 18, true, {}, [](Level1& l) { toFrame(l, "bat", 2); }, true},
      {12, "zs14", 0, 19, true, {}, vampireFed, true},
      {5, "zs24", 0, 23, true, {}, [](Level1& l) { toFrame(l, "pot", 2); }, false},
      {8, "zs24", 0, 25, true, {}, [](Level1& l) { toFrame(l, "pot", 2); }, false},
      {10, "zs24", 0, 27, true, {}, [](Level1& l) { toFrame(l, "pot", 2); }, false},
      {13, "zs24", 0, 29, true, {}, [](Level1& l) { toFrame(l, "pot", 2); }, false},
      {11, "zs24", 0, 31, true, {}, [](Level1& l) { toFrame(l, "pot", 2); }, false},
      {9, "zs24", 0, 33, true, {}, [](Level1& l) { toFrame(l, "pot", 2); }, false},
      {14, "zs25", 0, 35, true, {}, [](Level1& l) { toFrame(l, "lock", 2); }, true},
      {kAnyItem, "zs26", 0, 37, false, frankensteinChosen, brideGateOpens, true},
  };
  return table;
}

}  // namespace

void Level1::wireTarget(const rt::ClipPtr& target) {
  target->buttonMode = true;
  target->on(rt::EventType::Click, key(this, "hitObjFunc"),
             [this](rt::Event& e) { hitObjFunc(e); });
}

void Level1::hitObjFunc(rt::Event& e) {
  std::string label = frameLabel();
  std::string name = e.currentTarget->name();
  for (const auto& r : rules()) {
    if (r.item != kAnyItem && dummy()->id != r.item) continue;
    if (label != r.label) continue;
    if (r.balloon != 0 && framework::numberAfter(name, "balloon", 1, 3) != r.balloon) continue;
    if (r.condition && !r.condition(*this)) continue;
    auto guard = static_cast<std::size_t>(r.guard);
    if (d[guard]) continue;
    d[guard] = true;
    if (r.removes) removeItem(r.item);
    r.effect(*this);
    if (r.ad) interAd();
  }
}

void Level1::freeSecondObj() {
  if (d[4] && d[5] && d[6] && !d[7]) {
    d[7] = true;
    removeItem(2);
  }
}

void Level1::takeDartFunc() {
  if (!d[3]) {
    child("clownBox")->gotoAndStop(2);
    return;
  }
  child("dartBoardHit")->visible = false;
  wirePickup(child("dartBoard.thing2"));
}

void Level1::clownAppearanceFunc() {
  if (!d[2]) child("clownBox")->gotoAndStop(1);
}

void Level1::turnOnSwitchFunc() {
  d[13] = true;
  child("switch1")->gotoAndStop(2);
  child("scareCrow")->gotoAndStop(2);
  after(300, [this] { getFeatherFunc1(); });
  interAd();
}

void Level1::getFeatherFunc1() {
  if (d[15]) return;
  d[15] = true;
  goLabel("bg1");
}

void Level1::mumFunc() {
  if (auto mummy = find("mummy")) {
    mummy->gotoAndStop(4);
    return;
  }
  // The player left bg4 before the tomb closed: the tomb still counts as closed, since the
  // bandage is gone and nothing else would lead to the eye.
  d[14] = true;
}

void Level1::closeVampireTomb() {
  goLabel("bg4");
}

void Level1::brideFunc() {
  if (auto gate = find("brideGate")) gate->gotoAndStop(2);
}

void Level1::breakBalloonFunc(int n) {
  if (auto b = find("balloon" + std::to_string(n))) b->gotoAndStop(4);
}

void Level1::spiderFallFunc() {
  goLabel("zs20");
}

void Level1::takeBandageFunc() {
  d[11] = true;
  if (auto m = find("magician")) m->gotoAndStop(4);
}

void Level1::magicSkeletonFunc1() {
  if (auto s = find("magicSkeleton")) s->gotoAndStop(2);
}

void Level1::selectFrankenStein(const rt::ClipPtr& frankenstein) {
  d[36] = true;
  if (!frankenstein->glow) frankenstein->glow = rt::Glow{0x91E600, 0, 0, 0, 2, 1};
  frankenstein->glow->color = 0x91E600;
  runtime().tween(frankenstein, 1.0,
                  {{rt::Prop::GlowAlpha, 1}, {rt::Prop::GlowBlurX, 30}, {rt::Prop::GlowBlurY, 30}});
}

}  // namespace level1
