// Level 3's scene clips of bg1, the hub, and the figures of bg2.
#include "levels/level3/clips.hpp"

namespace level3 {

namespace {

// The picture of bg1, with item 11 on it.
class Bg1Picture : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      pickup("thing11", 11);
    });
  }
};

// The shelf `place1`: six slots, complete once each holds a figure; then items 14 and 41.
class Shelf : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().use.all({1, 2, 3, 4, 5, 6})) gotoAndStop(2);
      showFigures();
    });
    frame(2, [this] {
      stop();
      pickup("thing14", 14);
      pickup("thing41", 41);
      showFigures();
    });
  }

 private:
  void showFigures() {
    Level3& l = l3();
    for (int k = 1; k <= 6; ++k)
      child("ss" + std::to_string(k) + ".s")->gotoAndStop(l.kk[static_cast<std::size_t>(k)]);
  }
};

// The target clip `tgt` of shelf slot k: its drop target stands only while the slot is empty.
class SlotTarget : public Clip3 {
 public:
  explicit SlotTarget(int k) : k_(k) {}
  void construct() override {
    frame(1, [this] {
      stop();
      if (l3().kk[static_cast<std::size_t>(k_)] != 1) return gotoAndStop(2);
      target("hitstobj" + std::to_string(k_));
    });
    frame(2, [this] { stop(); });
  }

 private:
  int k_;
};

// The figures in bg2, items 21 to 26.
class Figures : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      for (int n = 21; n <= 26; ++n) pickup("thing" + std::to_string(n), n);
    });
  }
};

// `cup1`: the holder of board spr1; open, its step spot leads to bg2.
class Cup1 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[1]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] { lv().goScene("bg2"); });
    });
  }
};

// `cup2`: takes item 13, then shows the swap board spr2, then offers item 12.
class Cup2 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj11");
      if (!lv().use[11]) return;
      gotoAndStop(2);
      if (lv().open[2]) gotoAndStop(3);
    });
    frame(3, [this] {
      stop();
      pickup("thing12", 12);
    });
  }
};

// `cup4`: the holder of board spr4 (`puz`); it opens with the opener once the board is solved.
class Cup4 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[4]) child("puz")->gotoAndStop(2);
      if (lv().open[10]) gotoAndStop(2);
    });
  }
};

// The opener of cup4 (`opener4`): works once spr4 is solved.
class Opener4 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (!lv().open[4]) return;
        lv().open[10] = true;
        if (auto cup = inScene("cup4")) cup->gotoAndStop(2);
        gotoAndStop(2);
      });
      if (lv().open[10]) gotoAndStop(2);
    });
    frame(2, [this] { stop(); });
  }
};

// The ride `place8`: item 11 makes it ridable; a ride reaches bg4 only while cup4 is open.
class Ride : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj8", 8, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] { gotoAndPlay(3); });
    });
    frame(3, [this] { stopMc(true); });
    frame(33, [this] {
      stop();
      rt::ClipPtr cup = inScene("cup4");
      gotoAndPlay(cup && cup->currentFrame() == 2 ? 35 : 44);
    });
    frame(43, [this] {
      stop();
      stopMc(false);
      lv().goScene("bg4");
    });
    frame(73, [this] { stopMc(false); });
    frame(74, [this] {
      stop();
      gotoAndStop(2);
    });
  }
};

// `place9`: item 12 starts a chain behind stop_mc that opens bg1's door2.
class Place9 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj9", 9, 5); });
    frame(2, [this] {
      stopMc(true);
      chain(300, 3);
    });
    frame(3, [this] {
      stopMc(true);
      chain(300, 4);
    });
    frame(4, [this] {
      stopMc(true);
      stop();
      later(300, [this] {
        if (auto door = inScene("door2")) door->gotoAndStop(2);
        stopMc(false);
        gotoAndStop(5);
      });
    });
  }
};

// bg1's `door2`: open once item 12 is used; its step spot leads to bg3.
class Door2Bg1 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().use[9]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] { lv().goScene("bg3"); });
    });
  }
};

// `place10`: item 41 frees item 13 after one step.
class Place10 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj10", 10, 3); });
    frame(2, [this] { chain(300, 3); });
    frame(3, [this] {
      stop();
      pickup("thing13", 13);
    });
  }
};

}  // namespace

void registerBg1Clips(rt::Registry& reg) {
  reg.bind<Bg1Picture>("bgvhbgfhtb_227");
  reg.bind<Shelf>("ghb_289");
  const char* slotClasses[] = {"gthhycopy2_294", "gthhycopy3_297", "gthhycopy6_303",
                               "gthhycopy_291",  "gthhycopy4_300", "gthhycopy5_306"};
  for (int k = 1; k <= 6; ++k)
    reg.add(slotClasses[k - 1], [k] { return std::make_shared<SlotTarget>(k); });
  reg.bind<Figures>("dfc_337");
  reg.bind<Cup1>("hgbjnhcopy2_276");
  reg.bind<Cup2>("dcxsfccopy2_273");
  reg.bind<Cup4>("hgbjnhcopy4_228");
  reg.bind<Opener4>("bgvbhtfcopy2_310");
  reg.bind<Ride>("yhbgt_312");
  reg.bind<Place9>("fdcv_278");
  reg.bind<Door2Bg1>("hgbjnhcopy3_287");
  reg.bind<Place10>("dxcfde_267");
}

}  // namespace level3
