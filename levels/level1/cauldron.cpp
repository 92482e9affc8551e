// The cauldron of zs24: takes six ingredients in any order, then offers the key.
#include <array>

#include "levels/level1/clips.hpp"

namespace level1 {

namespace {

struct Ingredient {
  int drop, lies;       // step flags: put in by a rule / taken in by the cauldron
  const char* inside;   // the clip lying in the cauldron
  const char* falling;  // the clip dropping in
};

const std::array<Ingredient, 6> kIngredients{{
    {23, 24, "spider", "spider1"},
    {25, 26, "tail", "tail1"},
    {27, 28, "eye", "eye1"},
    {29, 30, "hand", "hand1"},
    {31, 32, "feather", "feather1"},
    {33, 34, "potion", "potion1"},
}};

constexpr int kRest = 1, kDrop = 2, kKeyFirst = 18, kKey = 21;

class Cauldron : public SceneClip {
  void stages() override {
    frame(kRest, [this] {
      stop();
      auto l = level();
      if (!l) return;
      for (const auto& g : kIngredients) child(g.inside)->alpha = 0;
      bool all = true;
      for (const auto& g : kIngredients) {
        if (l->d[flag(g.drop)]) {
          l->d[flag(g.lies)] = true;
          child(g.inside)->alpha = 1;
        }
        all = all && l->d[flag(g.lies)];
      }
      if (!all) return;
      // The key stages play once; a later visit finds the key already offered.
      if (l->d[38]) {
        gotoAndStop(kKey);
        return;
      }
      l->d[38] = true;
      gotoAndStop(kKeyFirst);
    });
    frame(kDrop, [this] {
      stop();
      auto l = level();
      if (!l) return;
      for (const auto& g : kIngredients) {
        if (l->d[flag(g.lies)]) child(g.inside)->alpha = 1;
        if (l->d[flag(g.drop)] && !l->d[flag(g.lies)]) {
          child(g.falling)->alpha = 1;
          stepAfter(250, kRest);
        } else {
          child(g.falling)->alpha = 0;
        }
      }
    });
    frame(kKeyFirst, [this] {
      if (auto l = level(); l && shown()) l->child("bck_btn")->visible = false;
      stepAfter(300, kKeyFirst + 1);
    });
    frame(kKeyFirst + 1, [this] { stepAfter(300, kKeyFirst + 2); });
    frame(kKeyFirst + 2, [this] { stepAfter(300, kKey); });
    frame(kKey, [this] {
      auto l = level();
      if (!l) return;
      if (shown()) l->child("bck_btn")->visible = true;
      auto key = child("thing14");
      l->wirePickup(key);
      if (l->temp[14]) key->visible = false;
    });
  }
  static std::size_t flag(int n) { return static_cast<std::size_t>(n); }
};

}  // namespace

void registerCauldron(rt::Registry& reg) {
  reg.add("vbcfnvcvcopy6_1216", [] { return std::make_shared<Cauldron>(); });
}

}  // namespace level1
