// Level 2's scene clips of scenes bg1, bg2 and bg3, and the contents of its detail panels.
#include "levels/level2/clips.hpp"

namespace level2 {

namespace {

// The entry clip `place1` of scene bg1: a tap walks in (frames 2 to 41) and leaves for "bg2";
// after a lost vase game the level plays the return run (42 to 81) on every entry.
class EntryClip : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs", [this] { gotoAndPlay(2); });
    });
    frame(41, [this] {
      stop();
      lv().goScene("bg2");
    });
    frame(82, [this] {
      stop();
      gotoAndStop(1);
    });
  }
};

// A clip of two stages: shut until the curtain is open.
class TwoStage : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().use[7]) gotoAndStop(21);
    });
    frame(21, [this] { stop(); });
  }
};

// The picture of scene bg2, with the machine's three items on it.
class Bg2Picture : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      for (int n : {6, 7, 8}) pickup("thing" + std::to_string(n), n);
    });
  }
};

// The curtain `place7`: item 9 opens it.
class Curtain : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj7", 7, 56); });
    frame(55, [this] { stopMc(false); });
    frame(56, [this] { stop(); });
  }
};

// `place8`: the booth that opens once the curtain is open, with its man inside.
class Booth : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (!lv().use[7]) return;
        lv().open[6] = true;
        gotoAndStop(2);
      });
      if (lv().open[6]) gotoAndStop(4);
    });
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] { stepAfter(300, 4); });
    frame(4, [this] { stop(); });
  }
};

// `place8.man`: takes item 18 four times, one target a stage, then gives item 20.
class BoothMan : public Clip2 {
 public:
  void construct() override {
    const int stages[] = {1, 3, 5, 7};
    const int next[] = {3, 5, 7, 10};
    for (int i = 0; i < 4; ++i) {
      int f = stages[i], t = 8 + i, to = next[i];
      frame(f, [this, t, to] { targetUntil("hitstobj" + std::to_string(t), t, to); });
    }
    frame(2, [this] { stepAfter(300, 3); });
    frame(4, [this] { stepAfter(300, 5); });
    frame(6, [this] { stepAfter(300, 7); });
    frame(8, [this] { stepAfter(300, 9); });
    frame(9, [this] { stepAfter(300, 10); });
    frame(10, [this] { pickup("thing20", 20); });
  }
};

// `box1`: locked by the dial lock `sov2`, open with item 18.
class Box1 : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[1]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      pickup("thing18", 18);
    });
  }
};

// `place12`: the lock of the door of scene bg3; item 20 unlocks it, its step spot opens the door.
class DoorLock : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj12", 12, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        // The door opens with the flag even if its clip is not shown.
        if (auto door = inScene("doorf.door")) door->gotoAndStop(2);
        lv().open[7] = true;
        gotoAndStop(3);
      });
      if (lv().open[7]) gotoAndStop(3);
    });
    frame(3, [this] { stop(); });
  }
};

// The door clip `doorf`: a tap plays its run; with the door open the run leads into "bg4".
class DoorClip : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] { gotoAndPlay(2); });
      openDoor();
    });
    frame(2, [this] { stopMc(true); });
    for (int f : {7, 13, 25, 31, 37, 43, 49}) frame(f, [this] { openDoor(); });
    frame(19, [this] {
      if (!lv().open[7]) return;
      openDoor();
      gotoAndPlay(49);
    });
    frame(47, [this] { stopMc(false); });
    frame(48, [this] {
      if (lv().open[7]) {
        stopMc(true);
        play();
      } else {
        gotoAndStop(1);
      }
    });
    frame(67, [this] { stopMc(false); });
    frame(68, [this] {
      stop();
      lv().goScene("bg4");
    });
  }

 private:
  void openDoor() {
    if (lv().open[7]) child("door")->gotoAndStop(2);
  }
};

// The contents `objj` of the detail panels. They keep their stage for the life of the level.
// Panel 1: the dial lock `sov1`; once solved, item 1 is open and gives item 2.
class Panel1Content : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] {
      lv().setStateFrame(1, 2);
      pickup("thing2", 2);
    });
  }
};

// Panels 2 to 4: a step spot turns the item to its second state (panel 2: and gives item 9).
class PanelStep : public Clip2 {
 public:
  PanelStep(int item, int gives) : item_(item), gives_(gives) {}
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs", [this] { gotoAndStop(2); });
    });
    frame(2, [this] {
      stop();
      lv().setStateFrame(item_, 2);
      if (gives_) pickup("thing" + std::to_string(gives_), gives_);
    });
  }

 private:
  int item_, gives_;
};

// Panel 5: a step spot, 300 ms later item 5 is open (state 3) and gives item 17.
class Panel5Content : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs", [this] { gotoAndStop(2); });
    });
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] {
      stop();
      lv().setStateFrame(5, 3);
      pickup("thing17", 17);
    });
  }
};

}  // namespace

void registerSceneClips(rt::Registry& reg) {
  reg.bind<EntryClip>("fgfgbvftcopy_543");
  reg.bind<TwoStage>("hgbhcopy2_550");
  reg.bind<Bg2Picture>("ft6ytghbbhnj_657");
  reg.bind<Curtain>("hgbh_659");
  reg.bind<Booth>("bvgbh_690");
  reg.bind<BoothMan>("hbgvh_694");
  reg.bind<Box1>("gvhbgfthcopy_679");
  reg.bind<DoorLock>("bgvbhtf_736");
  reg.bind<DoorClip>("fgfgbvft_716");
  reg.bind<Panel1Content>("ghnbgbhn_642");
  reg.add("bhgbt_580", [] { return std::make_shared<PanelStep>(2, 9); });
  reg.add("dfvdvcopy_655", [] { return std::make_shared<PanelStep>(3, 0); });
  reg.add("dfvdv_653", [] { return std::make_shared<PanelStep>(4, 0); });
  reg.bind<Panel5Content>("bgvfb_649");
}

}  // namespace level2
