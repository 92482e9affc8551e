// Level 4's use rules, in the order `hitobject` tests them, and its panels' close conditions.
#include "levels/level4/level.hpp"

namespace level4 {

namespace {
constexpr int kBallTarget = 35;   // bat k takes the ball on target 35 + k
constexpr int kTokenTarget = 50;  // and the tokens on target 50 + k
}  // namespace

void Level4::socket(int target, bool ad) {
  hideObject(20);
  child("baseImage.place" + std::to_string(target))->gotoAndPlay(2);
  use[target] = true;
  if (!use.all({13, 14, 15, 16})) return;
  freeobject();
  if (ad) interAdFun();
}

void Level4::stamp(int target) {
  child("baseImage.place" + std::to_string(target))->gotoAndPlay(2);
  hideObject(8);
  use[target] = true;
}

void Level4::armBat(int bat) {
  hideObject(34);
  child("baseImage.bat" + std::to_string(bat))->gotoAndStop(2);
  use[kBallTarget + bat] = true;
}

void Level4::playBat(int bat) {
  child("baseImage.bat" + std::to_string(bat))->gotoAndPlay(3);
  rt::ClipPtr tokens = objectClip(29)->child("obj29");
  tokens->gotoAndStop(tokens->currentFrame() + 1);
  use[kTokenTarget + bat] = true;
  if (tokens->currentFrame() != 4) return;
  freeobject();
  // Read after the tokens' removal has closed the gap: the ball's slot is where it is now.
  removeItem(34);
}

void Level4::makeRules() {
  auto rule = [this](int item, int target, std::function<void()> effect,
                     std::function<bool()> when = {}) {
    rules.push_back({{item}, target, std::move(when), std::move(effect)});
  };
  auto clip = [this](const std::string& path) { return child("baseImage." + path); };
  auto panel = [this](const std::string& path) { return child(path); };

  // Panel 1: the two dials of the jewel box; the second opens it.
  for (int item : {25, 26}) {
    std::string dial = item == 25 ? "d1" : "d2";
    int flag = item == 25 ? 1 : 2;
    rule(item, 1, [=, this] {
      panel("panel1.objj." + dial)->gotoAndStop(2);
      objectClip(1)->child("obj1." + dial)->gotoAndStop(2);
      use[flag] = true;
      freeobject();
      if (!use.all({1, 2})) return;
      panel("panel1.objj")->gotoAndStop(2);
      interAdFun();
    });
  }
  rule(31, 3, [=, this] {
    panel("panel2.objj")->gotoAndPlay(2);
    panel("panel2.hitstobj3")->visible = false;
    use[3] = true;
    freeobject();
  });
  rule(
      8, 4,
      [=, this] {
        panel("panel3.objj")->gotoAndStop(3);
        use[4] = true;
        freeobject();
      },
      [this] { return stateFrame(8) >= 8; });
  rule(13, 5, [=, this] {
    panel("panel6.objj")->gotoAndStop(2);
    panel("panel6.hitstobj5")->visible = false;
    use[5] = true;
    freeobject();
  });

  // Place clips of scene bg2.
  auto place = [=, this](int item, int target, int frame, bool plays) {
    rule(item, target, [=, this] {
      rt::ClipPtr p = clip("place" + std::to_string(target));
      plays ? p->gotoAndPlay(frame) : p->gotoAndStop(frame);
      use[target] = true;
      freeobject();
    });
  };
  place(36, 7, 2, false);
  place(14, 8, 2, false);
  place(30, 9, 2, true);
  place(16, 10, 2, true);
  rule(9, 11, [=, this] {
    clip("place11")->gotoAndPlay(21);
    use[11] = true;
    if (use[28]) freeobject();
  });
  place(12, 12, 2, false);

  // The four sockets and the seven stamp stations.
  rule(20, 13, [this] { socket(13, true); });
  rule(20, 14, [this] { socket(14, false); });
  rule(20, 15, [this] { socket(15, true); });
  rule(20, 16, [this] { socket(16, true); });
  for (int t = 17; t <= 23; ++t) rule(8, t, [this, t] { stamp(t); });

  // Place clips of scene bg4 and the relay chain.
  place(15, 24, 2, true);
  place(11, 25, 2, true);
  place(18, 26, 2, true);
  rule(19, 40, [=, this] {
    clip("place26")->gotoAndPlay(22);
    use[40] = true;
    freeobject();
    interAdFun();
  });
  rule(17, 27, [=, this] {
    clip("place27")->gotoAndStop(2);
    use[27] = true;
    freeobject();
  });
  rule(
      9, 28,
      [=, this] {
        clip("place27.bw1")->gotoAndPlay(2);
        use[28] = true;
        if (!use[11]) return;
        freeobject();
        interAdFun();
      },
      [this] { return !hitfunk.zoomed; });

  // The bat tent's prizes and the clips they open.
  rule(32, 30, [=, this] {
    clip("place30")->gotoAndPlay(2);
    use[30] = true;
    if (!use[31]) return;
    freeobject();
    interAdFun();
  });
  rule(32, 31, [=, this] {
    clip("place31.pla")->gotoAndPlay(2);
    use[31] = true;
    if (use[30]) freeobject();
  });
  place(28, 32, 2, false);
  rule(35, 33, [=, this] {
    clip("place33")->gotoAndPlay(2);
    use[33] = true;
    freeobject();
    interAdFun();
  });
  place(27, 34, 2, true);

  // The exit refuses the card without a stamp and opens with item 10.
  rule(
      8, 35, [=, this] { clip("place35")->gotoAndPlay(39); },
      [this] { return stateFrame(8) == 1; });
  place(10, 35, 56, true);

  // The bats: the ball arms one that is not running, the tokens start an armed one.
  for (int k = 1; k <= kBats; ++k) {
    auto batAt = [=, this](std::initializer_list<int> frames) {
      rt::ClipPtr bat = clip("bat" + std::to_string(k));
      if (bat->isPlaying()) return false;
      for (int f : frames)
        if (bat->currentFrame() == f) return true;
      return false;
    };
    rule(
        34, kBallTarget + k, [this, k] { armBat(k); },
        [batAt] {
          return batAt({1, 2});
        });
    rule(
        29, kTokenTarget + k, [this, k] { playBat(k); }, [batAt] { return batAt({2}); });
  }

  // `place41` takes items 21 to 24 in this order.
  for (int item = 21; item <= 24; ++item) {
    int flag = 20 + item;  // use41 .. use44
    std::function<bool()> when;
    if (item > 21) when = [this, flag] { return static_cast<bool>(use[flag - 1]); };
    rule(
        item, 41,
        [=, this] {
          rt::ClipPtr lock = clip("place41");
          lock->gotoAndStop(lock->currentFrame() + 1);
          use[flag] = true;
          freeobject();
        },
        when);
  }
}

void Level4::makePanelRules() {
  auto taken = [this](int n) { return [this, n] { return static_cast<bool>(th[n]); }; };
  panelRules[1] = {taken(3), 1, {}};
  // The purse shows what is still inside it: its open frame's script hides what was taken.
  panelRules[2] = {[this] { return th[5] && th[35]; }, 2,
                   [this] {
                     if (stateFrame(2) <= 2) return;
                     setStateFrame(2, 2);
                     setStateFrame(2, 5);
                   }};
  panelRules[3] = {taken(10), 3, {}};
  panelRules[4] = {taken(11), 4, {}};
  panelRules[5] = {{}, 0, {}};
  panelRules[6] = {taken(9), 5, {}};
  panelRules[7] = {taken(34), 6, {}};
}

}  // namespace level4
