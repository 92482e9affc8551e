// Level 2's use rules, in the order `hitobject` tests them, and its panels' close conditions.
#include "levels/level2/level.hpp"

namespace level2 {

// The three spots can be used in any order. With use[13] and use[18] already set, dropping on
// target 14 completes the set and the item goes.
void Level2::item14On(const char* spot, int target) {
  hideObject(14);
  rt::ClipPtr s = child(std::string("baseImage.") + spot);
  s->gotoAndPlay(s->currentFrame() + 1);
  use[target] = true;
  if (use.all({13, 14, 18})) freeobject();
}

// Expects the vase on frame 2, so nextFrame lands on frame 3, whose delay chain brings item 8
// back. Clearing open[4] keeps the next turn from counting as lost, and open[40] keeps scene bg2's
// script from reopening this vase.
void Level2::feedVase(int vase) {
  open[40] = true;
  hideObject(8);
  open[4] = false;
  child("baseImage.ved" + std::to_string(vase))->nextFrame();
}

void Level2::makeRules() {
  // Takes the condition last so that it can be omitted; the stored entry has it before the effect.
  auto rule = [this](int item, int target, std::function<void()> effect,
                     std::function<bool()> when = {}) {
    rules.push_back({{item}, target, std::move(when), std::move(effect)});
  };
  // The effects copy this helper through [=], because the local is gone by the time they run.
  auto clip = [this](const std::string& path) { return child("baseImage." + path); };

  // The vase game (scene bg2).
  rule(6, 1, [=, this] {
    hideObject(6);
    clip("place1")->gotoAndStop(2);
    use[1] = true;
  });
  rule(7, 2, [=, this] {
    hideObject(7);
    // A turn counts only when no vase is waiting for item 8. Otherwise sidf stays put and
    // pbackfunction1 ends the game when the machine finishes.
    if (!open[4]) ++sidf;
    clip("place1")->nextFrame();
    use[2] = true;
    if (sidf == 5) freeobject();
  });
  // Targets do not follow vase numbers: ved1 owns hitstobj6, while ved2 to ved4 own hitstobj3 to
  // hitstobj5.
  rule(8, 3, [this] { feedVase(2); });
  rule(8, 4, [this] { feedVase(3); });
  rule(8, 5, [this] { feedVase(4); });
  rule(8, 6, [this] { feedVase(1); });

  // The curtain and the man of scene bg2.
  rule(9, 7, [=, this] {
    for (const char* h : {"hit8", "hit9", "hit10"}) setShown(h, true);
    clip("place7")->gotoAndPlay(15);
    // Also lets the dials of sov2 turn, and keeps the three areas shown on later entries.
    use[7] = true;
    freeobject();
    interAdFun();
  });
  for (int t = 8; t <= 11; ++t)
    rule(18, t, [=, this] {
      clip("place8.man")->nextFrame();
      use[t] = true;
      // Item 18 serves four targets, so only the one at target 11 gives it up.
      if (t == 11) freeobject();
    });

  // The door lock of scene bg3.
  rule(20, 12, [=, this] {
    clip("place12")->gotoAndStop(2);
    use[12] = true;
    freeobject();
    interAdFun();
  });

  // Scene bg4.
  rule(14, 13, [this] { item14On("place13", 13); });
  rule(14, 14, [this] { item14On("place14", 14); });
  rule(
      16, 15,
      [=, this] {
        clip("place14.box")->gotoAndStop(3);
        use[15] = true;
        freeobject();
        removeItem(4);
        interAdFun();
      },
      [this] { return stateFrame(4) == 2; });
  rule(12, 16, [=, this] {
    clip("place16")->gotoAndPlay(2);
    use[16] = true;
    freeobject();
  });
  rule(11, 17, [=, this] {
    clip("place17")->gotoAndPlay(19);
    clip("hitstobj17")->visible = false;
    use[17] = true;
    freeobject();
  });
  rule(14, 18, [this] { item14On("place18", 18); });
  rule(15, 19, [=, this] {
    rt::ClipPtr cup = clip("cup");
    // Steps from the current frame because solving sov3 also moves the cup on by one.
    cup->gotoAndPlay(cup->currentFrame() + 1);
    use[19] = true;
    freeobject();
  });
  rule(19, 20, [=, this] {
    rt::ClipPtr toy = clip("place20.man.toy");
    toy->gotoAndPlay(toy->currentFrame() + 1);
    use[20] = true;
    freeobject();
  });
  rule(10, 21, [=, this] {
    clip("place21.machinee")->gotoAndStop(2);
    // Coins one to four stop here with use[21] still false; the fifth takes coind from 4 to 5 and
    // goes on.
    if (++coind != 5) return;
    use[21] = true;
    freeobject();
    after(400, [this] {
      // The scene may have changed during the 400 ms, hence the lookup that can return nullptr.
      if (auto slot = scene("place21")) slot->gotoAndStop(2);
    });
  });
  rule(21, 22, [=, this] {
    clip("place21.teabox1.pre")->gotoAndStop(2);
    use[22] = true;
    freeobject();
  });
  rule(
      13, 23,
      [=, this] {
        clip("place23")->gotoAndPlay(2);
        use[23] = true;
        freeobject();
        removeItem(3);
      },
      [this] { return stateFrame(3) == 2; });
  rule(17, 24, [=, this] {
    // pickupEffects sets this clip playing once th[17] is set.
    clip("place24")->stop();
    clip("place24.man")->gotoAndPlay(2);
    use[24] = true;
    freeobject();
  });
}

// Entries are indexed by panel number; panels 3 and 4 get none here.
void Level2::makePanelRules() {
  panelRules[1] = {[this] { return static_cast<bool>(th[2]); }, 1, {}};
  panelRules[2] = {[this] { return static_cast<bool>(th[9]); }, 2, {}};
  panelRules[5] = {[this] { return static_cast<bool>(th[17]); }, 3, {}};
}

}  // namespace level2
