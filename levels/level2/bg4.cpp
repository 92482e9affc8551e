// Level 2's scene bg4: the picture, the three spots of item 14, the box, the gift of item 12,
// the coin slot and its tea box, the cup that holds `sov3`, and the exit clip.
#include "levels/level2/clips.hpp"

namespace level2 {

namespace {

// The picture of scene bg4: its own target 17 and items 3, 14 and 21.
class Bg4Picture : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj17");
      if (lv().use[17]) {
        child("hitstobj17")->visible = false;
        child("place17")->gotoAndPlay(22);
      }
      for (int n : {3, 14, 21}) pickup("thing" + std::to_string(n), n);
    });
  }
};

// A spot of item 14 (`place13`, `place18`): a run behind `stop_mc` that gives item 14 back unless
// it was its third spot. `rest` is the last frame, `give` the item offered there (0: none).
class Item14Spot : public Clip2 {
 public:
  Item14Spot(int useFlag, int rest, int give) : use_(useFlag), rest_(rest), give_(give) {}
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj" + std::to_string(use_), use_, rest_); });
    frame(2, [this] { stopMc(true); });
    frame(rest_ - 1, [this] {
      stopMc(false);
      giveBack14(lv());
    });
    frame(rest_, [this] {
      stop();
      if (give_) pickup("thing" + std::to_string(give_), give_);
    });
  }
  static void giveBack14(framework::LevelScene& l) {
    if (l.use.all({13, 14, 18}))
      l.hideObject(14);
    else
      l.showObject(14);
  }

 private:
  int use_, rest_, give_;
};

// `place14`: the third spot of item 14, which opens on the box and closes once item 10 is out.
class Place14 : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj14", 14, 46); });
    frame(2, [this] { stopMc(true); });
    frame(44, [this] { Item14Spot::giveBack14(lv()); });
    frame(45, [this] { stopMc(false); });
    frame(46, [this] {
      stop();
      if (lv().open[10]) gotoAndStop(73);
    });
    frame(48, [this] { stopMc(true); });
    frame(54, [this] { stopMc(true); });
    frame(72, [this] { stopMc(false); });
    frame(73, [this] { stop(); });
  }
};

// `place14.box`: opened by its step spot, takes item 16, then gives item 10.
class Box : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { openingSpot("zs1", 9, 2); });
    frame(2, [this] { targetUntil("hitstobj15", 15, 4); });
    frame(3, [this] { stepAfter(300, 4); });
    frame(4, [this] {
      stop();
      pickup("thing10", 10);
      stepSpot("zs1", [this] {
        if (!lv().th[10]) return;
        lv().open[10] = true;
        if (auto p = inScene("place14")) p->gotoAndPlay(48);
      });
    });
  }
};

// `place17`: waits in a loop, and after item 11 hands item 12 over without a pickup.
class Gift12 : public Clip2 {
 public:
  void construct() override {
    frame(18, [this] { gotoAndPlay(4); });
    frame(20, [this] {
      framework::LevelScene& l = lv();
      l.addstorage(12);
      l.move_inv();
      l.th[12] = true;
    });
    frame(31, [this] { stop(); });
  }
};

// The coin slot `place21`: five coins pay it.
class CoinSlot : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj21", 21, 2); });
    frame(2, [this] { stop(); });
  }
};

// `place21.machinee`: the counter that clicks once a coin.
class CoinCounter : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] { stop(); });
  }
};

// A played run from a target to a rest with an item, behind `stop_mc` from frame 2 to the frame
// before the rest: `place16`, `place23` and `place24.man`.
class Run : public Clip2 {
 public:
  Run(int target, int rest, int give) : target_(target), rest_(rest), give_(give) {}
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj" + std::to_string(target_), target_, rest_); });
    frame(2, [this] { stopMc(true); });
    frame(rest_ - 1, [this] { stopMc(false); });
    frame(rest_, [this] {
      stop();
      pickup("thing" + std::to_string(give_), give_);
    });
  }

 private:
  int target_, rest_, give_;
};

// `place21.teabox1.pre`: item 21 opens it; its step spot plays on to item 13.
class TeaPress : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj22", 22, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[12] = true;
        play();
      });
      if (lv().open[12]) gotoAndStop(30);
    });
    frame(3, [this] { stopMc(true); });
    frame(29, [this] { stopMc(false); });
    frame(30, [this] {
      stop();
      pickup("thing13", 13);
    });
  }
};

// The cup: item 15 fills it, it waits at 65 for its lock `sov3`, and gives item 5 at 66.
class Cup : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj19", 19, 65); });
    frame(2, [this] { stopMc(true); });
    frame(64, [this] { stopMc(false); });
    frame(65, [this] {
      stop();
      if (lv().open[2]) gotoAndStop(66);
    });
    frame(66, [this] {
      stop();
      pickup("thing5", 5);
    });
  }
};

// The item-16 clip: its step spot uncovers item 16.
class Item16Clip : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[11] = true;
        gotoAndStop(2);
      });
      if (lv().open[11]) gotoAndStop(3);
    });
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] {
      stop();
      pickup("thing16", 16);
    });
  }
};

// `place20.man.toy`: item 19 winds it up.
class Toy : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj20", 20, 3); });
    frame(2, [this] {
      stop();
      stepAfter(300, 3);
    });
    frame(3, [this] { stop(); });
  }
};

// The exit clip `place20`: without the toy the guard turns the player back; with it the way
// out opens and the level ends.
class ExitClip : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (!lv().use[20]) child("man")->gotoAndPlay(2);
        gotoAndPlay(2);
      });
      if (lv().use[20]) child("man.toy")->gotoAndStop(3);
    });
    frame(2, [this] { stopMc(true); });
    frame(41, [this] {
      if (lv().use[20]) gotoAndPlay(56);
    });
    frame(53, [this] { stopMc(false); });
    frame(54, [this] {
      stop();
      gotoAndStop(1);
    });
    frame(72, [this] {
      stop();
      lv().exitStep();
    });
  }
};

}  // namespace

void registerBg4Clips(rt::Registry& reg) {
  reg.bind<Bg4Picture>("dfkdfjhhj_741");
  reg.add("yu6_834", [] { return std::make_shared<Item14Spot>(13, 42, 11); });       // place13
  reg.add("dfvgvcopy_788", [] { return std::make_shared<Item14Spot>(18, 42, 0); });  // place18
  reg.bind<Place14>("dfvgv_823");
  reg.bind<Box>("fvgfcg_826");
  reg.bind<Gift12>("vgfgcopy_784");
  reg.add("hgt_785", [] { return std::make_shared<Run>(16, 12, 4); });  // place16
  reg.bind<CoinSlot>("bgvbh_750");
  reg.bind<CoinCounter>("Symbol3copy4_751");
  reg.bind<TeaPress>("cxytocopy2_757");
  reg.add("dfdcs_761", [] { return std::make_shared<Run>(23, 65, 15); });      // place23
  reg.add("dfyhtyiuo_778", [] { return std::make_shared<Run>(24, 20, 19); });  // place24.man
  reg.bind<Cup>("vfdv_742");
  reg.bind<Item16Clip>("fvgfcgcopy_791");
  reg.bind<Toy>("dvcf_810");
  reg.bind<ExitClip>("vfgfd_795");
}

}  // namespace level2
