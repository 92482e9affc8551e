// Level 3's scene bg5: the five pieces of item 42, the five holes that spend them, the hole
// animations that hand out item 33, place30's four stages and the passage to bg6.
#include "levels/level3/clips.hpp"

namespace level3 {

namespace {

// The picture of bg5: items 4 and 38, and the five pieces of item 42.
class Bg5Picture : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      pickup("thing4", 4);
      pickup("thing38", 38);
      for (int k = 42; k <= 46; ++k) piece("thing" + std::to_string(k), 1);
    });
  }
};

// `place23`: item 8 opens it (item 6 inside); its step spot lets the holes be started; the first
// hole animation to finish after all five were started sends it on to hand out item 33.
class Place23 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj23", 23, 7); });
    frame(2, [this] {
      stopMc(true);
      chain(300, 3);
    });
    for (int f : {3, 4, 5, 9, 10}) frame(f, [this, f] { chain(300, f + 1); });
    frame(6, [this] { lastStep(7); });
    frame(7, [this] {
      stop();
      pickup("thing6", 6);
      stepSpot("zs1", [this] {
        lv().open[18] = true;
        gotoAndStop(8);
      });
      if (lv().open[18]) gotoAndStop(12);
    });
    frame(8, [this] {
      stopMc(true);
      chain(300, 9);
    });
    frame(11, [this] { lastStep(12); });
    frame(12, [this] {
      stop();
      pickup("thing6", 6);
    });
    frame(13, [this] {
      framework::LevelScene& l = lv();
      l.addstorage(33);
      l.move_inv();
      l.th[33] = true;
      lastStep(14);
    });
    frame(14, [this] {
      stop();
      pickup("thing6", 6);
    });
  }

 private:
  void lastStep(int to) {
    stop();
    later(300, [this, to] {
      stopMc(false);
      gotoAndStop(to);
    });
  }
};

// `place24`: item 33, then its step spot resets the hole animations and offers items 35 and 36.
class Place24 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj24", 24, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        for (int k = 1; k <= 5; ++k)
          if (auto ho = inScene("ho" + std::to_string(k))) ho->gotoAndStop(1);
        lv().open[17] = true;
        gotoAndStop(4);
      });
      if (lv().open[17]) gotoAndStop(4);
    });
    frame(4, [this] {
      stop();
      pickup("thing35", 35);
      pickup("thing36", 36);
    });
  }
};

// A hole `place25` to `place29`: a piece of item 42, then its step spot (once place23 allows it)
// starts its hole animation.
class HolePlace : public Clip3 {
 public:
  explicit HolePlace(int target) : target_(target) {}
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj" + std::to_string(target_), target_, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        framework::LevelScene& l = lv();
        if (!l.open[18]) return;
        if (auto ho = inScene("ho" + std::to_string(target_ - 24))) ho->gotoAndPlay(2);
        l.open[target_ - 6] = true;
        gotoAndStop(3);
      });
      if (lv().open[target_ - 6]) gotoAndStop(3);
    });
    frame(3, [this] { stop(); });
  }

 private:
  int target_;
};

// A hole animation `ho1` to `ho5`: the first to end with all five holes started hands out
// item 33 through place23, once.
class HoleRun : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(31, [this] {
      stop();
      framework::LevelScene& l = lv();
      if (!l.open.all({19, 20, 21, 22, 23}) || l.open[27]) return;
      l.open[27] = true;
      if (auto p = inScene("place23")) p->gotoAndStop(13);
    });
  }
};

// `place30`: items 9 or 10, 35 or 36, the other of 35 and 36, two taps, the other of 9 and 10.
class Place30 : public Clip3 {
 public:
  void construct() override {
    const int waits[] = {1, 2, 3};
    for (int f : waits)
      frame(f, [this, f] { targetUntil("hitstobj" + std::to_string(29 + f), 29 + f, f + 1); });
    frame(4, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (currentFrame() < 6) gotoAndStop(currentFrame() + 1);
      });
    });
    frame(6, [this] { targetUntil("hitstobj33", 33, 7); });
    frame(7, [this] { stop(); });
  }
};

// The passage to bg6 (`passage`): it runs once place30 is done.
class Passage : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (lv().use[33]) gotoAndPlay(2);
      });
    });
    frame(2, [this] { stopMc(true); });
    frame(25, [this] {
      stop();
      stopMc(false);
      lv().goScene("bg6");
    });
  }
};

}  // namespace

void registerBg5Clips(rt::Registry& reg) {
  reg.bind<Bg5Picture>("gfhbvt_379");
  reg.bind<Place23>("gvfgt_384");
  reg.bind<Place24>("gvfvggr_398");
  const char* holeClasses[] = {"uhnicopy4_414", "ftujygoijup_418", "djhutgoyuhl_419",
                               "fjggfhgk_420", "rduhrtjhuk_417"};
  for (int k = 0; k < 5; ++k)
    reg.add(holeClasses[k], [k] { return std::make_shared<HolePlace>(25 + k); });
  reg.bind<HoleRun>("dfvdrg_422");
  reg.bind<Place30>("gvfgb_380");
  reg.bind<Passage>("ssdcfe_406");
}

}  // namespace level3
