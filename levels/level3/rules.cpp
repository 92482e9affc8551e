// Level 3's use rules, in the order `hitobject` tests them, and its panels' close conditions.
#include "levels/level3/level.hpp"

namespace level3 {

void Level3::makeRules() {
  auto rule = [this](std::vector<int> items, int target, std::function<void()> effect,
                     std::function<bool()> when = {}) {
    rules.push_back({std::move(items), target, std::move(when), std::move(effect)});
  };
  auto clip = [this](const std::string& path) { return child("baseImage." + path); };
  // "To frame F, set useM, the item leaves the strip", the shape of most rules.
  auto toFrame = [=, this](std::vector<int> items, int target, std::string path, int frame,
                           bool ad = false) {
    rule(std::move(items), target, [=, this] {
      clip(path)->gotoAndStop(frame);
      use[target] = true;
      freeobject();
      if (ad) interAdFun();
    });
  };
  auto playFrom = [=, this](int item, int target, std::string path, int frame, bool ad = false) {
    rule({item}, target, [=, this] {
      clip(path)->gotoAndPlay(frame);
      use[target] = true;
      freeobject();
      if (ad) interAdFun();
    });
  };

  // The shelf's six slots (bg1) take the six figures in any order; a filled slot takes no other.
  for (int k = 1; k <= 6; ++k)
    rule(
        {21, 22, 23, 24, 25, 26}, k,
        [=, this] {
          int f = figureFrame(selectedId());
          std::string slot = "place1.ss" + std::to_string(k);
          clip(slot + ".s")->gotoAndStop(f);
          kk[static_cast<std::size_t>(k)] = f;
          use[k] = true;
          clip(slot + ".tgt")->gotoAndStop(2);
          successf();
          freeobject();
        },
        [=, this] { return !use[k]; });

  // Panel 4's envelope (target 7) and the clips of bg1.
  rule({38}, 7, [this] {
    child("panel4.hitstobj7")->visible = false;
    child("panel4.objj")->gotoAndStop(2);
    use[7] = true;
    freeobject();
    interAdFun();
  });
  toFrame({11}, 8, "place8", 2);
  rule({12}, 9, [=, this] {
    backfunction1();
    clip("place9")->gotoAndStop(2);
    use[9] = true;
    freeobject();
    interAdFun();
  });
  toFrame({41}, 10, "place10", 2);
  toFrame({13}, 11, "cup2", 2, true);

  // bg3.
  rule({15, 16}, 12, [=, this] {
    rt::ClipPtr p = clip("place12");
    p->gotoAndStop(p->currentFrame() + 1);
    use[12] = true;
    freeobject();
  });
  toFrame({17}, 13, "place12", 4);
  toFrame({19}, 14, "sna", 4, true);
  toFrame({14}, 15, "place15", 2);

  // bg4: the box, its hole, the cupboard and the four sockets, each socket for its own plug.
  toFrame({20}, 16, "place16", 2);
  toFrame({32}, 17, "place16.hole", 2, true);
  toFrame({27}, 18, "place18", 2);
  for (int k = 1; k <= 4; ++k)
    rule({27 + k}, 18 + k, [=, this] {
      clip("place19.s" + std::to_string(k))->gotoAndStop(2);
      use[18 + k] = true;
      successf1();
      freeobject();
    });

  // bg5: the hole chain, its five holes spending the five pieces of item 42, and place30.
  toFrame({8}, 23, "place23", 2);
  toFrame({33}, 24, "place24", 2, true);
  for (int t = 25; t <= 29; ++t)
    rule(
        {42}, t,
        [=, this] {
          --gcout;
          objectClip(42)->child("txt1")->text = std::to_string(gcout);
          clip("place" + std::to_string(t))->gotoAndStop(2);
          use[t] = true;
          if (gcout == 0) freeobject();
        },
        [this] { return gvarr && gcout > 0; });
  rule(
      {9, 10}, 30,
      [=, this] {
        clip("place30")->gotoAndStop(2);
        use[30] = true;
        freeobject();
      },
      [this] {
        return open.all({19, 20, 21, 22, 23});
      });
  toFrame({35, 36}, 31, "place30", 3);
  toFrame({35, 36}, 32, "place30", 4);
  toFrame({9, 10}, 33, "place30", 7, true);

  // bg7 and bg8.
  playFrom(18, 34, "place31", 47);
  playFrom(40, 35, "place32", 2);
  playFrom(39, 36, "place33", 2, true);
  toFrame({34}, 37, "place34", 2);
  toFrame({37}, 38, "cup9", 2);
}

void Level3::makePanelRules() {
  panelRules[4] = {[this] { return static_cast<bool>(th[8]); }, 1, {}};
  panelRules[6] = {[this] { return th[9] && th[10]; }, 2, {}};
  panelRules[7] = {[this] { return static_cast<bool>(th[18]); }, 3, {}};
}

}  // namespace level3
