// Level 3's scene clips of bg3 (the chain that hands out item 1) and bg4 (the chain that opens
// the door to bg5).
#include "levels/level3/clips.hpp"

namespace level3 {

namespace {

// The picture of bg3, with items 2, 15 and 16.
class Bg3Picture : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      for (int n : {2, 15, 16}) pickup("thing" + std::to_string(n), n);
    });
  }
};

// `place12`: items 15 and 16 in either order, then item 17 wakes `sna`.
class Place12 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj12", 12, 2); });
    frame(2, [this] {
      stop();
      target("hitstobj12");
      if (lv().open[12]) gotoAndStop(3);
    });
    frame(3, [this] {
      stop();
      lv().open[12] = true;
      target("hitstobj13");
      if (lv().use[13]) gotoAndStop(6);
    });
    frame(4, [this] {
      stopMc(true);
      chain(300, 5);
    });
    frame(5, [this] {
      stop();
      later(300, [this] {
        if (auto sna = inScene("sna")) sna->gotoAndStop(2);
        gotoAndStop(6);
      });
    });
    frame(6, [this] { stop(); });
  }
};

// `sna`: woken by place12, takes item 19 and hands out item 1.
class Sna : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().use[13]) gotoAndStop(3);
    });
    frame(2, [this] {
      stop();
      later(300, [this] {
        stopMc(false);
        gotoAndStop(3);
      });
    });
    frame(3, [this] { targetUntil("hitstobj14", 14, 5); });
    frame(4, [this] {
      framework::LevelScene& l = lv();
      l.addstorage(1);
      l.move_inv();
      l.th[1] = true;
      chain(300, 5);
    });
    frame(5, [this] { stop(); });
  }
};

// `place15`: item 14 opens it in two steps and it offers item 19.
class Place15 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj15", 15, 4); });
    frame(2, [this] { chain(300, 3); });
    frame(3, [this] { chain(300, 4); });
    frame(4, [this] {
      stop();
      pickup("thing19", 19);
    });
  }
};

// `place16`: item 20 opens the box behind stop_mc; it offers item 3 and shows the `hole`.
class Place16 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj16", 16, 7); });
    frame(2, [this] {
      stopMc(true);
      chain(300, 3);
    });
    frame(3, [this] { chain(300, 6); });
    frame(6, [this] {
      stop();
      later(300, [this] {
        stopMc(false);
        gotoAndStop(7);
      });
    });
    frame(7, [this] {
      stop();
      pickup("thing3", 3);
    });
  }
};

// `place16.hole`: item 32, then its step spot zooms bg4 out and opens door2.
class Hole : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj17", 17, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        Level3& l = l3();
        l.backfunction();
        if (auto door = inScene("door2")) door->gotoAndStop(2);
        l.open[14] = true;
        gotoAndStop(3);
      });
      if (lv().open[14]) gotoAndStop(3);
    });
    frame(3, [this] { stop(); });
  }
};

// bg4's `door2`: the passage to bg5 once the hole has opened it.
class Door2Bg4 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[14]) gotoAndStop(2);
    });
    frame(2, [this] { openingSpot("zs1", 15, 3); });
    frame(3, [this] {
      stop();
      later(300, [this] { lv().goScene("bg5"); });
    });
  }
};

// `place18`: item 27 unlocks it, its step spot opens it on the four plugs, items 28 to 31.
class Place18 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj18", 18, 2); });
    frame(2, [this] { openingSpot("zs1", 16, 3); });
    frame(3, [this] {
      stop();
      for (int n = 28; n <= 31; ++n) pickup("thing" + std::to_string(n), n);
    });
  }
};

// `place19`: four sockets `s1` to `s4`, each with its own drop target until it is filled; all
// four filled, it offers item 32.
class Sockets : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      framework::LevelScene& l = lv();
      for (int k = 1; k <= 4; ++k) {
        std::string socket = "s" + std::to_string(k);
        if (l.use[18 + k])
          child(socket)->gotoAndStop(2);
        else
          target(socket + ".hitstobj" + std::to_string(18 + k));
      }
      if (l.use.all({19, 20, 21, 22})) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      pickup("thing32", 32);
    });
  }
};

}  // namespace

void registerMiddleClips(rt::Registry& reg) {
  reg.bind<Bg3Picture>("dfccopy_346");
  reg.bind<Place12>("cdsfc_350");
  reg.bind<Sna>("frde_347");
  reg.bind<Place15>("fvcvg_361");
  reg.bind<Place16>("hghbtg_229");
  reg.bind<Hole>("fhgfkjhlk_232");
  reg.bind<Door2Bg4>("ghbty_255");
  reg.bind<Place18>("tyhtucopy_259");
  reg.bind<Sockets>("ghbgvh_243");
}

}  // namespace level3
