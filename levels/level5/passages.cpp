// Level 5's ways between scenes: the gate of bg1, the three doors of the hub and the lever of
// door 3, the one-way gap of bg4, the boathouse door `fdoor` and the puzzle door `place25`; and the
// three scene pictures that offer pickups.
#include "levels/level5/clips.hpp"

namespace level5 {

namespace {

// The gate of bg1, the only way out of the first scene.
class FirstPassage : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      pressSpot("zs1", [this] { gotoAndPlay(2); });
    });
    frame(2, [this] { stopMc(true); });
    frame(14, [this] { stopMc(false); });
    frame(15, [this] {
      stop();
      lv().goScene("bg2");
    });
  }
};

// A door of the hub: shut until its flag is set, then every tap walks through to its scene.
class Door : public Clip5 {
 public:
  Door(int flag, const char* to) : flag_(flag), to_(to) {}
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[flag_]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      pressSpot("zs1", [this] { play(); });
    });
    frame(3, [this] { stopMc(true); });
    frame(15, [this] { stopMc(false); });
    frame(16, [this] {
      stop();
      lv().goScene(to_);
    });
  }

 private:
  int flag_;
  const char* to_;
};

// The lever beside door 3: no item needed.
class Opener : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      openingSpot("zs1", 18, 2, [this] {
        if (auto door = inScene("door3")) door->gotoAndStop(2);
      });
    });
    frame(2, [this] { stop(); });
  }
};

// The gap in the fence of bg4: back to the hub once, where the two booths then open.
class OneWayPassage : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[20] = true;
        gotoAndPlay(2);
      });
      if (lv().open[20]) gotoAndStop(21);
    });
    frame(2, [this] { runCover(true); });
    frame(20, [this] {
      runCover(false);
      lv().goScene("bg2");
    });
    frame(21, [this] { stop(); });
  }
};

// The boathouse door of bg5, opened by the winch's zoom-out. The island behind it has no way
// back and needs item 10, so the door takes the player across only with item 10 at hand.
class Fdoor : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[24]) gotoAndStop(22);
    });
    frame(22, [this] {
      stop();
      stepSpot("zs1", [this] {
        if (!l5().mayRowAcross()) {
          runtime().trace(path() +
                          ": the crowbar (item 10) is not at hand, the door leads nowhere yet");
          return;
        }
        lv().goScene("bg6");
      });
    });
  }
};

// The puzzle door of bg5: the ticket opens it; it leads to the puzzle screen until the puzzle
// is solved.
class PuzzleDoor : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj25", 25, 2); });
    frame(2, [this] {
      stop();
      rt::ClipPtr spot = child("zss1");
      if (lv().open[3]) {
        spot->visible = false;
        return;
      }
      pressSpot("zss1", [this] { lv().goScene("bg7"); });
    });
  }
};

// A scene picture with pickups of its own.
class Picture : public Clip5 {
 public:
  explicit Picture(std::vector<int> items) : items_(std::move(items)) {}
  void construct() override {
    frame(1, [this] {
      stop();
      for (int n : items_) pickup("thing" + std::to_string(n), n);
    });
  }

 private:
  std::vector<int> items_;
};

}  // namespace

void registerPassages(rt::Registry& reg) {
  reg.bind<FirstPassage>("bgg_1879");
  reg.add("ghgb_1898", [] { return std::make_shared<Door>(12, "bg3"); });
  reg.add("ghvtrgy_1893", [] { return std::make_shared<Door>(13, "bg4"); });
  reg.add("hjhgy_1897", [] { return std::make_shared<Door>(18, "bg5"); });
  reg.bind<Opener>("bgvbhtfcopy4_1979");
  reg.bind<OneWayPassage>("y7toupo_2032");
  reg.bind<Fdoor>("gfvt_2038");
  reg.bind<PuzzleDoor>("fd_2060");
  reg.add("bbhg_1876", [] { return std::make_shared<Picture>(std::vector<int>{11, 12}); });
  reg.add("vgfcdg_2006", [] { return std::make_shared<Picture>(std::vector<int>{26, 27}); });
  reg.add("cdfvd_2093", [] { return std::make_shared<Picture>(std::vector<int>{31}); });
}

}  // namespace level5
