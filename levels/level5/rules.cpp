// Level 5's use rules, in the order `hitobject` tests them, and its panels' close rules.
#include "levels/level5/level.hpp"

namespace level5 {

void Level5::oilLock(int k) {
  rt::ClipPtr can = objectClip(31);
  can->gotoAndStop(can->currentFrame() + 1);
  child("baseImage.place27.ww" + std::to_string(k))->gotoAndPlay(2);
  use[26 + k] = true;
  // Every drop counts, on whichever lock: the fourth empties the can and moves the stone.
  if (can->currentFrame() == 5) {
    freeobject();
    backfunctionj1();
  }
}

void Level5::makeRules() {
  auto rule = [this](std::vector<int> items, int target, std::function<void()> effect,
                     std::function<bool()> when = {}) {
    rules.push_back({std::move(items), target, std::move(when), std::move(effect)});
  };
  auto clip = [this](const std::string& path) { return child("baseImage." + path); };
  auto panel = [this](const std::string& path) { return child(path); };

  // The targets in the detail panels.
  rule({24}, 1, [=, this] {
    panel("panel1.objj")->gotoAndStop(2);
    panel("panel1.hitstobj1")->visible = false;
    use[1] = true;
    freeobject();
  });
  rule({21}, 2, [=, this] {
    panel("panel4.objj")->gotoAndStop(2);
    panel("panel4.hitstobj2")->visible = false;
    use[2] = true;
    freeobject();
    interAdFun();
  });
  rule({28}, 3, [=, this] {
    panel("panel5.objj")->gotoAndPlay(2);
    panel("panel5.hitstobj3")->visible = false;
    use[3] = true;
    freeobject();
  });

  // The well of scene bg1: only once the cellar lamp burns.
  rule(
      {8}, 4,
      [=, this] {
        clip("place4")->gotoAndPlay(2);
        use[4] = true;
        freeobject();
      },
      [this] { return static_cast<bool>(use[17]); });

  // The crowbar is lent to a place clip, which gives it back after its step.
  rule({10}, 5, [=, this] {
    hideObject(10);
    clip("place5")->gotoAndStop(2);
    use[5] = true;
  });
  rule({17, 18}, 6, [=, this] {
    clip("place6")->gotoAndStop(2);
    use[6] = true;
    freeobject();
    interAdFun();
  });
  rule({17, 18}, 7, [=, this] {
    clip("place7")->gotoAndStop(2);
    use[7] = true;
    freeobject();
  });
  rule({10}, 8, [=, this] {
    hideObject(10);
    clip("place6")->gotoAndStop(3);
    use[8] = true;
  });
  rule({10}, 9, [=, this] {
    hideObject(10);
    clip("place7")->gotoAndStop(3);
    use[9] = true;
  });
  rule({11}, 10, [=, this] {
    clip("place10")->gotoAndPlay(2);
    use[10] = true;
    freeobject();
    interAdFun();
  });

  // The coin box opens with its second coin, whichever comes first.
  rule({22, 23}, 11, [=, this] {
    pan[selectedId() == 22 ? 1 : 2] = true;
    rt::ClipPtr box = clip("place11");
    box->child("coin1")->gotoAndPlay(2);
    if (pan[1] && pan[2]) {
      use[11] = true;
      // The box of this scene, not one of the same name shown after a scene change.
      box->after(400, [box] {
        if (box->onStage()) box->gotoAndStop(2);
      });
      interAdFun();
    }
    freeobject();
  });

  // The two sockets of cup 2.
  for (int t : {12, 13}) {
    rule({t == 12 ? 14 : 19}, t, [=, this] {
      rt::ClipPtr cup = clip("cup2");
      cup->child(t == 12 ? "hole1" : "hole2")->gotoAndStop(2);
      use[t] = true;
      if (use[12] && use[13]) {
        cup->gotoAndStop(2);
        interAdFun();
      }
      freeobject();
    });
  }

  // The token boxes take either token.
  rule({15, 16}, 14, [=, this] {
    clip("place14")->gotoAndPlay(2);
    use[14] = true;
    freeobject();
  });
  rule({15, 16}, 15, [=, this] {
    clip("place15")->gotoAndPlay(2);
    use[15] = true;
    freeobject();
  });

  // The matches light two things; the second use takes them, and only the lamp asks for an ad.
  rule({7}, 16, [=, this] {
    clip("cup1.place16")->gotoAndPlay(2);
    use[16] = true;
    if (use[16] && use[17]) freeobject();
  });
  rule({7}, 17, [=, this] {
    clip("place17")->gotoAndPlay(2);
    use[17] = true;
    if (use[16] && use[17]) {
      freeobject();
      interAdFun();
    }
  });

  rule({26}, 18, [=, this] {
    clip("place18")->gotoAndStop(2);
    use[18] = true;
    freeobject();
  });
  rule({27}, 19, [=, this] {
    clip("place18")->gotoAndStop(3);
    use[19] = true;
    freeobject();
  });
  rule({13}, 20, [=, this] {
    clip("place20")->gotoAndPlay(2);
    use[20] = true;
    freeobject();
  });
  rule({29}, 21, [=, this] {
    clip("place21")->gotoAndPlay(2);
    use[21] = true;
    freeobject();
  });

  // The brush cleans both booths; the second use takes it.
  rule({12}, 22, [=, this] {
    clip("place22")->gotoAndPlay(17);
    use[22] = true;
    if (use[22] && use[23]) freeobject();
  });
  rule({12}, 23, [=, this] {
    clip("place23")->gotoAndPlay(17);
    use[23] = true;
    if (use[22] && use[23]) {
      freeobject();
      interAdFun();
    }
  });

  rule({20}, 25, [=, this] {
    clip("place25")->gotoAndStop(2);
    use[25] = true;
    freeobject();
  });
  rule({9}, 26, [=, this] {
    clip("place26")->gotoAndStop(2);
    use[26] = true;
    freeobject();
  });

  // The four locks of the water gate share the oil can.
  for (int k = 1; k <= 4; ++k) rule({31}, 26 + k, [=, this] { oilLock(k); });

  // The jetty post: the boat hook, then the crowbar for good.
  rule({30}, 31, [=, this] {
    clip("place31")->gotoAndPlay(2);
    use[31] = true;
    freeobject();
  });
  rule({10}, 32, [=, this] {
    clip("place31")->gotoAndStop(18);
    use[32] = true;
    freeobject();
  });
}

void Level5::makePanelRules() {
  panelRules[1] = {{}, 0, {}};
  panelRules[2] = {[this] { return static_cast<bool>(th[7]); }, 1, {}};
  panelRules[3] = {{}, 0, {}};
  panelRules[4] = {[this] { return static_cast<bool>(th[10]); }, 2, {}};
  panelRules[5] = {[this] { return th[8] && th[2]; }, 3, {}};
  panelRules[6] = {[this] { return static_cast<bool>(th[3]); }, 4, {}};
}

}  // namespace level5
