// Level 5's ending on the island: the water gate `place27` with its four locks, the big stone
// that the oiled locks move, the jetty post `place31` with its two steps, and the boat.
#include "levels/level5/clips.hpp"

namespace level5 {

namespace {

// `place27`, the exit clip.
class WaterGate : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      framework::LevelScene& l = lv();
      for (int k = 1; k <= 4; ++k) {
        target("hitstobj" + std::to_string(26 + k));
        if (l.use[26 + k]) child("ww" + std::to_string(k))->gotoAndStop(17);
      }
      if (l.open[25]) gotoAndStop(3);
    });
    frame(2, [this] {
      stop();
      whileShown(300, [this] { gotoAndStop(3); });
    });
    frame(3, [this] {
      stop();
      if (lv().open[26]) gotoAndStop(4);
    });
    frame(4, [this] {
      stop();
      lv().exitStep();
    });
  }
};

// A lock of the water gate: played from frame 2 by the oil can, oiled at frame 17.
class LockPart : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(17, [this] { stop(); });
  }
};

// `bigstone`: rolls aside once the four locks are oiled, and shows item 6 under it.
class BigStone : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().use.all({27, 28, 29, 30})) gotoAndStop(108);
    });
    frame(107, [this] { stopMc(false); });
    frame(108, [this] {
      stop();
      pickup("thing6", 6);
    });
  }
};

// `place31`, the jetty post: the boat hook, the crowbar, then two taps: the boat comes, and the
// player sails out through the gate.
class JettyPost : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj31", 31, 17); });
    frame(2, [this] { runCover(true); });
    frame(16, [this] { runCover(false); });
    frame(17, [this] { targetUntil("hitstobj32", 32, 18); });
    frame(18, [this] {
      stop();
      stepSpot("zs1", [this] {
        Level5& l = l5();
        l.backfunctionj2();
        l.open[25] = true;
        gotoAndStop(19);
      });
      if (lv().open[25]) gotoAndStop(19);
    });
    frame(19, [this] {
      stop();
      stepSpot("zs1", [this] {
        Level5& l = l5();
        if (l.open[26]) return;
        l.backfunctionj3();
        l.open[26] = true;
        child("sta")->gotoAndPlay(22);
      });
    });
  }
};

// `boat`: far out until the first step calls it.
class Boat : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[25]) gotoAndStop(3);
    });
    frame(3, [this] { stop(); });
  }
};

}  // namespace

void registerEnding(rt::Registry& reg) {
  reg.bind<WaterGate>("ghbngf_2094");
  reg.bind<LockPart>("l5LockPart");
  reg.bind<BigStone>("ghngbh_2128");
  reg.bind<JettyPost>("gfrgd_2116");
  reg.bind<Boat>("gfgbf_2115");
}

}  // namespace level5
