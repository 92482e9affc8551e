// Level 4's place clips: each waits for one item on its drop target, runs, and rests on a done
// frame with what it offers; on every entry it rebuilds its stage from the level's flags. Also
// the board holders `cup1`, `cup2` and the holder of the lone pickup `thing12`.
#include "levels/level4/clips.hpp"

namespace level4 {

namespace {

// The plain pattern: frame 1 waits on `hitstobjM`; a run from frame 2 holds the cover of runs
// from `runFrom` to `runTo`; the done frame offers its pickups.
struct PlaceStages {
  int target = 0;  // M of `hitstobjM`, also the use flag
  int done = 0;
  int runFrom = 2, runTo = 0;  // runTo 0: no played run
  std::vector<int> things;     // offered on the done frame
  int jumpAt = 0, jumpTo = 0;  // a run that skips frames
};

class Place : public Clip4 {
 public:
  explicit Place(PlaceStages s) : s_(std::move(s)) {}
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj" + std::to_string(s_.target), s_.target, s_.done); });
    if (s_.runTo > 0) {
      frame(s_.runFrom, [this] { runCover(true); });
      frame(s_.runTo, [this] { runCover(false); });
    }
    if (s_.jumpAt > 0) frame(s_.jumpAt, [this] { gotoAndPlay(s_.jumpTo); });
    frame(s_.done, [this] {
      stop();
      for (int n : s_.things) pickup("thing" + std::to_string(n), n);
    });
  }

 private:
  PlaceStages s_;
};

// `place7`: item 36 goes in, 300 ms later it gives item 16.
class Place7 : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj7", 7, 3); });
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] {
      stop();
      pickup("thing16", 16);
    });
  }
};

// `place8`: the oiled lever; pulling it (once) opens the cabinet `pla` onto the drag board.
class Place8 : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj8", 8, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        Level4& l = l4();
        if (l.open[7]) return;
        l.open[7] = true;
        if (auto pla = inScene("pla")) pla->gotoAndStop(2);
        child("strrr")->gotoAndPlay(currentFrame() + 1);
      });
    });
  }
};

// `place11`: a look at it plays its reveal (frames 2 to 19); frame 20 takes item 9.
class Place11 : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().use[11]) gotoAndStop(37);
    });
    frame(20, [this] { targetUntil("hitstobj11", 11, 37); });
    frame(21, [this] { runCover(true); });
    frame(36, [this] { runCover(false); });
    frame(37, [this] {
      stop();
      pickup("thing30", 30);
    });
  }
};

// `place12`: the gate lever takes item 12; pulled, it opens the gate `gatee` of bg2.
class Place12 : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj12", 12, 2); });
    frame(2, [this] {
      openingSpot("zs1", 8, 3, [this] {
        if (auto gate = inScene("gatee")) gate->gotoAndStop(2);
      });
    });
    frame(3, [this] { stop(); });
  }
};

// `place26`: item 18 first (run 2 to 20), then item 19 on its second target (run 22 to 41).
class Place26 : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj26", 26, 21); });
    frame(2, [this] { runCover(true); });
    frame(20, [this] { runCover(false); });
    frame(21, [this] { targetUntil("hitstobj40", 40, 42); });
    frame(22, [this] { runCover(true); });
    frame(41, [this] { runCover(false); });
    frame(42, [this] {
      stop();
      pickup("thing15", 15);
    });
  }
};

// `place32`: the prize goes in, 300 ms later a flap to lift, under it item 27.
class Place32 : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj32", 32, 3); });
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] { openingSpot("zs1", 10, 4); });
    frame(4, [this] {
      stop();
      pickup("thing27", 27);
    });
  }
};

// A board holder: its lock on frame 1, open (frame 2) once the lock's flag is set.
class Cup : public Clip4 {
 public:
  Cup(int flag, int thing) : flag_(flag), thing_(thing) {}
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[flag_]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      pickup("thing" + std::to_string(thing_), thing_);
    });
  }

 private:
  int flag_, thing_;
};

// The holder of the lone pickup `thing12`.
class Holder12 : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      pickup("thing12", 12);
    });
  }
};

void place(rt::Registry& reg, const char* cls, PlaceStages s) {
  reg.add(cls, [s] { return std::make_shared<Place>(s); });
}

}  // namespace

void registerPlaces(rt::Registry& reg) {
  reg.bind<Place7>("fvcdvcd_1557");
  reg.bind<Place8>("sxd_1538");
  place(reg, "vcvcfdcopy_1569", {9, 35, 2, 34, {1, 2, 14}});
  place(reg, "fvgf_1560", {10, 47, 2, 46, {6}, 7, 36});
  reg.bind<Place11>("fgvfgbf_1576");
  reg.bind<Place12>("bgvbhtfcopy2_1573");
  place(reg, "gbfvgb_1640", {24, 40, 2, 39, {17}});
  place(reg, "gffvdrtg_1623", {25, 19, 2, 18, {19}});
  reg.bind<Place26>("gbnhvfhn_1627");
  place(reg, "vgfdvg_1703", {30, 31, 2, 30, {25}});
  place(reg, "fcvgdr_1706", {31, 26, 2, 25, {26}});
  reg.bind<Place32>("ghmjh_1698");
  place(reg, "fgfcopy_1668", {33, 20, 2, 19, {}});
  place(reg, "fcvcgrg_1653", {34, 22, 2, 21, {32}});
  reg.add("fvgb_1687", [] { return std::make_shared<Cup>(4, 29); });
  reg.add("fcg_1676", [] { return std::make_shared<Cup>(5, 34); });
  reg.bind<Holder12>("ftiygoklijul_1594");
}

}  // namespace level4
