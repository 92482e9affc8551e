// Level 4's scene pictures that restore their pickups, the ride, the gate with its passage, the
// bg3 passage and the drag board's cabinet `pla`.
#include "levels/level4/clips.hpp"

namespace level4 {

namespace {

// The picture of scene bg1 with the ride; after the first ride every entry plays its return run.
class Bg1Picture : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      pickup("thing36", 36);
      if (lv().open[1]) child("ride")->gotoAndPlay(35);
    });
  }
};

// A scene picture that only offers its pickups.
class PickupPicture : public Clip4 {
 public:
  explicit PickupPicture(std::vector<int> things) : things_(std::move(things)) {}
  void construct() override {
    frame(1, [this] {
      stop();
      for (int n : things_) pickup("thing" + std::to_string(n), n);
    });
  }

 private:
  std::vector<int> things_;
};

// The ride `ride`: out to bg2 (frames 2 to 33), and back on every later entry (35 to 65).
class Ride : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[1] = true;
        gotoAndPlay(2);
      });
    });
    frame(2, [this] { stopMc(true); });
    frame(32, [this] { stopMc(false); });
    frame(33, [this] {
      stop();
      lv().goScene("bg2");
    });
    frame(34, [this] { stopMc(true); });
    frame(64, [this] { stopMc(false); });
    frame(65, [this] { gotoAndStop(1); });
  }
};

// The gate `gatee`: open once the gate lever has been pulled.
class Gate : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[8]) gotoAndStop(2);
    });
  }
};

// A passage clip: its step spot plays it from frame 2 (when `may` allows) and its frame
// `arrive` sends the level to `to`; `cover` shows `stop_mc` from frame 2 to `uncover`.
class Passage : public Clip4 {
 public:
  Passage(int arrive, std::string to, int uncover, std::function<bool(Level4&)> may)
      : arrive_(arrive), uncover_(uncover), to_(std::move(to)), may_(std::move(may)) {}
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (!may_ || may_(l4())) gotoAndPlay(2);
      });
    });
    if (uncover_ > 0) {
      frame(2, [this] { stopMc(true); });
      frame(uncover_, [this] { stopMc(false); });
    }
    frame(arrive_, [this] {
      stop();
      lv().goScene(to_);
    });
  }

 private:
  int arrive_, uncover_;
  std::string to_;
  std::function<bool(Level4&)> may_;
};

// `pla` of bg2: the cabinet that `place8`'s lever opens onto the drag board, and the board's
// reward once it is solved.
class Cabinet : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[7]) gotoAndStop(2);
      if (lv().open[15]) gotoAndStop(3);
    });
  }
};

// `strrr` of `place8`: the lever, pulled once `open7` is set.
class Lever : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[7]) gotoAndStop(3);
    });
    frame(3, [this] { stop(); });
  }
};

}  // namespace

void registerSceneClips(rt::Registry& reg) {
  reg.bind<Bg1Picture>("gbhngvf_1537");
  reg.add("dcvfdc_1553", [] { return std::make_shared<PickupPicture>(std::vector<int>{13, 4}); });
  reg.add("vfcdvg_1616", [] { return std::make_shared<PickupPicture>(std::vector<int>{18}); });
  reg.bind<Ride>("ghcdf_1543");
  reg.bind<Gate>("cdsxf_1555");
  reg.add("fttgiyuhpo_1601", [] {
    return std::make_shared<Passage>(12, "bg3", 0,
                                     [](Level4& l) { return static_cast<bool>(l.open[8]); });
  });
  reg.add("ghbtf_1614", [] { return std::make_shared<Passage>(40, "bg4", 39, nullptr); });
  reg.bind<Cabinet>("vgbv_1581");
  reg.bind<Lever>("l4Lever");
}

}  // namespace level4
