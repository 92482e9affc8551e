// Level 3's scenes bg7 and bg8: the tent and the swap-board door of bg7, the hole animations,
// the exit door's holder and the exit of bg8.
#include "levels/level3/clips.hpp"

namespace level3 {

namespace {

// `place31`: opens on entry, takes item 18, and at the end of its run shows bg7's hit area 4
// and offers item 40.
class Place31 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      gotoAndPlay(2);
    });
    frame(46, [this] { targetUntil("hitstobj34", 34, 78); });
    frame(47, [this] { stopMc(true); });
    frame(77, [this] { stopMc(false); });
    frame(78, [this] {
      stop();
      lv().setShown("hit4", true);
      pickup("thing40", 40);
    });
  }
};

// A run behind stop_mc after its item (`place32`: item 40, `place33`: item 39).
class RunAfterItem : public Clip3 {
 public:
  RunAfterItem(int target, int last) : target_(target), last_(last) {}
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj" + std::to_string(target_), target_, last_); });
    frame(2, [this] { stopMc(true); });
    frame(last_ - 1, [this] { stopMc(false); });
    frame(last_, [this] { stop(); });
  }

 private:
  int target_, last_;
};

// The door of bg7 (`door`): runs to bg8 once the swap board of place32 is solved.
class Door7 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (lv().open[31]) gotoAndPlay(2);
      });
    });
    frame(2, [this] { stopMc(true); });
    frame(46, [this] {
      stop();
      stopMc(false);
      lv().goScene("bg8");
    });
  }
};

// The picture of bg8, with item 39.
class Bg8Picture : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      pickup("thing39", 39);
    });
  }
};

// `place34`: item 34, then its step spot zooms bg8 out and starts the four hole animations.
class Place34 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj37", 37, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        Level3& l = l3();
        l.backfunctionj1();
        for (int k = 1; k <= 4; ++k)
          if (auto ho = inScene("pla.ho" + std::to_string(k))) ho->gotoAndPlay(2);
        l.open[34] = true;
        gotoAndStop(3);
      });
      if (lv().open[34]) gotoAndStop(3);
    });
    frame(3, [this] { stop(); });
  }
};

// `pla`: its second frame offers item 37.
class Pla : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] {
      stop();
      pickup("thing37", 37);
    });
  }
};

// A hole animation of `pla`: the first to end sends pla on.
class PlaHoleRun : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(50, [this] {
      stop();
      if (auto pla = parent()) pla->gotoAndStop(2);
    });
  }
};

// `cup9`: item 37 raises the board spr9 behind stop_mc; solved, it starts the exit door.
class Cup9 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj38");
      if (!lv().use[38]) return;
      gotoAndStop(8);
      if (lv().open[9]) gotoAndStop(10);
    });
    frame(2, [this] {
      stopMc(true);
      chain(300, 3);
    });
    frame(3, [this] { chain(300, 7); });
    frame(7, [this] {
      stop();
      later(300, [this] {
        l3().backfunctionj1();
        stopMc(false);
        gotoAndStop(8);
      });
    });
    frame(8, [this] { stop(); });
    frame(9, [this] {
      stopMc(true);
      chain(300, 10);
    });
    frame(10, [this] {
      stop();
      if (auto door = inScene("fdoor")) door->gotoAndPlay(2);
    });
  }
};

// The exit `fdoor`: opens behind stop_mc, and its step spot ends the level.
class ExitDoor : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] { stopMc(true); });
    frame(18, [this] { stopMc(false); });
    frame(19, [this] {
      stop();
      stepSpot("zs1", [this] { gotoAndPlay(20); });
    });
    frame(20, [this] {
      stop();
      stopMc(true);
      lv().exitStep();
    });
  }
};

}  // namespace

void registerLastClips(rt::Registry& reg) {
  reg.bind<Place31>("dcsaxe_459");
  reg.add("dscfcopy3_435", [] { return std::make_shared<RunAfterItem>(35, 60); });
  reg.bind<Door7>("hny_476");
  reg.bind<Bg8Picture>("dxcfxdc_483");
  reg.add("hygthy_517", [] { return std::make_shared<RunAfterItem>(36, 18); });
  reg.bind<Place34>("tyiyoip_490");
  reg.bind<Pla>("vgfgvfdr_527");
  reg.bind<PlaHoleRun>("dfvdrgcopy4_534");
  reg.bind<Cup9>("vfcdvgr_491");
  reg.bind<ExitDoor>("vfgvr_510");
}

}  // namespace level3
