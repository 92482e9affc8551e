// Level 5's place clips: each takes its items on its drop targets, plays its run behind the cover
// and offers its pickups or unlocks a way on; on every entry it passes through the stages its
// flags record. Also the board holders, the coin slot, the tarpaulin, the crate and the dial
// display.
#include "levels/level5/clips.hpp"

namespace level5 {

namespace {

// One target, a run from frame 2 covered from `coverFrom` to `coverTo` (0: no cover), and a done
// frame with its pickups. `jumpFrom`, where set, skips the run on to `jumpTo`.
struct RunStages {
  int target, coverFrom, coverTo, done;
  std::vector<int> gives;
  int jumpFrom = 0, jumpTo = 0;
};

class RunPlace : public Clip5 {
 public:
  explicit RunPlace(RunStages s) : s_(std::move(s)) {}
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj" + std::to_string(s_.target), s_.target, s_.done); });
    if (s_.coverFrom) {
      frame(s_.coverFrom, [this] { runCover(true); });
      frame(s_.coverTo, [this] { runCover(false); });
    }
    if (s_.jumpFrom) frame(s_.jumpFrom, [this] { gotoAndPlay(s_.jumpTo); });
    frame(s_.done, [this] {
      stop();
      for (int n : s_.gives) pickup("thing" + std::to_string(n), n);
    });
  }

 private:
  RunStages s_;
};

// Gives the crowbar back 300 ms after a step: the object shows again in its slot, wherever the
// player is by then.
void giveBackCrowbar(framework::LevelScene& l) {
  if (l.held(10)) l.showObject(10);
}

// `place5`, the loose board: the crowbar pries it up, a tap shows the clue of cup 3's board.
class LooseBoard : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj5", 5, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        Level5& l = l5();
        l.pbackfunction1();
        l.open[11] = true;
        l.cl[1] = true;
        gotoAndStop(3);
      });
      if (lv().open[11]) gotoAndStop(4);
    });
    frame(3, [this] {
      stop();
      after(300, [this] {
        if (framework::LevelScene* l = level()) giveBackCrowbar(*l);
        if (onStage()) gotoAndStop(4);
      });
    });
    frame(4, [this] {
      stop();
      mouseEnabled = false;
      mouseChildren = false;
    });
  }
};

// `place6` and `place7`, the locks of doors 1 and 2: a handle, the crowbar, a tap.
class DoorLock : public Clip5 {
 public:
  DoorLock(int first, int second, int flag, const char* door)
      : first_(first), second_(second), flag_(flag), door_(door) {}
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj" + std::to_string(first_), first_, 2); });
    frame(2, [this] { targetUntil("hitstobj" + std::to_string(second_), second_, 3); });
    frame(3, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[flag_] = true;
        gotoAndStop(4);
      });
      if (lv().open[flag_]) gotoAndStop(5);
    });
    frame(4, [this] {
      stop();
      // The door of this scene: after a scene change the door comes from the flag on entry.
      rt::ClipPtr door = inScene(door_);
      after(300, [this, door] {
        if (door && door->onStage()) door->gotoAndStop(2);
        if (framework::LevelScene* l = level()) giveBackCrowbar(*l);
        if (onStage()) gotoAndStop(5);
      });
    });
    frame(5, [this] { stop(); });
  }

 private:
  int first_, second_, flag_;
  const char* door_;
};

// `place11`, the coin box with its slot `coin1`.
class CoinBox : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj11", 11, 2); });
    frame(2, [this] {
      stop();
      pickup("thing14", 14);
      pickup("thing19", 19);
    });
  }
};

class CoinSlot : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] { runCover(true); });
    frame(19, [this] { runCover(false); });
    frame(20, [this] { stop(); });
  }
};

// `place18`, the fuse box: the fuse, the bulb, a tap, and the light shows the chest key.
class FuseBox : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj18", 18, 2); });
    frame(2, [this] { targetUntil("hitstobj19", 19, 3); });
    frame(3, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[19] = true;
        gotoAndPlay(4);
      });
      if (lv().open[19]) gotoAndStop(38);
    });
    frame(4, [this] { runCover(true); });
    frame(37, [this] { runCover(false); });
    frame(38, [this] {
      stop();
      pickup("thing28", 28);
    });
  }
};

// `place22` and `place23`, the booths that open once the gap of bg4 was used.
class Booth : public Clip5 {
 public:
  Booth(int target, int shown, int gives, bool covered)
      : target_(target), shown_(shown), gives_(gives), covered_(covered) {}
  void construct() override {
    frame(1, [this] {
      stop();
      framework::LevelScene& l = lv();
      if (!l.open[20]) return;
      if (!l.open[shown_]) {
        l.open[shown_] = true;
        gotoAndPlay(2);
      } else {
        gotoAndStop(16);
      }
    });
    if (covered_) {
      frame(2, [this] { runCover(true); });
      frame(15, [this] { runCover(false); });
    }
    frame(16, [this] { targetUntil("hitstobj" + std::to_string(target_), target_, 47); });
    frame(17, [this] { runCover(true); });
    frame(46, [this] { runCover(false); });
    frame(47, [this] {
      stop();
      pickup("thing" + std::to_string(gives_), gives_);
    });
  }

 private:
  int target_, shown_, gives_;
  bool covered_;
};

// `place26`, the winch: the gear, then one tap opens the boathouse door.
class Winch : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj26", 26, 2); });
    frame(2, [this] {
      stop();
      stepSpot("zs1", [this] {
        Level5& l = l5();
        if (l.open[24]) return;
        l.pbackfunctionp1();
        l.open[24] = true;
      });
    });
  }
};

// A board holder: stopped on its board until `flag` is set, then on its open frame 2 (with
// `gives`, where set).
class BoardHolder : public Clip5 {
 public:
  BoardHolder(int flag, int gives) : flag_(flag), gives_(gives) {}
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[flag_]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      if (gives_) pickup("thing" + std::to_string(gives_), gives_);
    });
  }

 private:
  int flag_, gives_;
};

// `cup2`: the two gems go in its sockets, then its board `scsol6` opens it.
class GemCup : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj12");
      target("hitstobj13");
      framework::LevelScene& l = lv();
      if (l.use[12]) child("hole1")->gotoAndStop(2);
      if (l.use[13]) child("hole2")->gotoAndStop(2);
      if (l.use[12] && l.use[13]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      if (lv().open[4]) gotoAndStop(3);
    });
    frame(3, [this] { stop(); });
  }
};

// `cup3`: three taps on its lid and catches, then its board `scsol7`, then two handles.
class CatchCup : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[7] = true;
        gotoAndPlay(2);
      });
      if (lv().open[7]) gotoAndStop(6);
    });
    frame(6, [this] { openingSpot("zs1", 8, 7); });
    frame(7, [this] { openingSpot("zs1", 9, 8); });
    frame(8, [this] {
      stop();
      if (lv().open[28]) gotoAndStop(9);
    });
    frame(9, [this] {
      stop();
      pickup("thing17", 17);
      pickup("thing18", 18);
    });
  }
};

// The tarpaulin of bg5 over item 20.
class Tarpaulin : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { openingSpot("zs1", 30, 2); });
    frame(2, [this] {
      stop();
      pickup("thing20", 20);
    });
  }
};

// The crate of bg4 with item 5.
class Crate : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      pickup("thing5", 5);
    });
  }
};

// The dial display of bg5: the nine values the puzzle screen has set, and item 9 once solved.
class DialDisplay : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      Level5& l = l5();
      for (int n = 1; n <= 9; ++n)
        child("s" + std::to_string(n))->gotoAndStop(l.pa[static_cast<std::size_t>(n)]);
      if (l.open[3]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      pickup("thing9", 9);
    });
  }
};

}  // namespace

void registerPlaces(rt::Registry& reg) {
  auto run = [&reg](const char* cls, RunStages stages) {
    reg.add(cls, [stages] { return std::make_shared<RunPlace>(stages); });
  };
  // target, cover from / to, done frame, pickups, and the jump of place4's run
  run("gth_1883", {4, 2, 19, 20, {13}, 5, 15});  // place4
  run("gvbhg_1900", {10, 2, 49, 50, {4, 21}});   // place10
  run("hgj_1929", {14, 0, 0, 10, {1}});          // place14
  run("hgjcopy_1932", {15, 0, 0, 10, {24}});     // place15
  run("df_1938", {16, 2, 34, 35, {22, 23}});     // place16
  run("dfcds_2017", {17, 2, 19, 20, {}});        // place17
  run("cfdsr_2013", {20, 0, 0, 8, {29}});        // place20
  run("fgvft_2030", {21, 2, 24, 25, {}});        // place21
  reg.bind<LooseBoard>("gvbht_1984");
  reg.add("gvbhtcopy_1990",
          [] { return std::make_shared<DoorLock>(6, 8, 12, "door1"); });                 // place6
  reg.add("ryruyi_1914", [] { return std::make_shared<DoorLock>(7, 9, 13, "door2"); });  // place7
  reg.bind<CoinBox>("gvhbf_1951");
  reg.bind<CoinSlot>("fdf_1952");
  reg.bind<FuseBox>("fgbf_2007");
  reg.add("gbnh_1917", [] { return std::make_shared<Booth>(22, 21, 15, false); });  // place22
  reg.add("gbfd_1923", [] { return std::make_shared<Booth>(23, 22, 16, true); });   // place23
  reg.bind<Winch>("ghfg_2084");
  reg.add("thytgyh_1935", [] { return std::make_shared<BoardHolder>(1, 0); });  // cup1 of bg2
  reg.add("ghnbgh_2108", [] { return std::make_shared<BoardHolder>(2, 30); });  // cup1 of bg6
  reg.bind<GemCup>("vfcvgdr_1956");
  reg.bind<CatchCup>("gbvfh_1905");
  reg.bind<Tarpaulin>("fvbgg_2047");
  reg.bind<Crate>("fgv_2028");
  reg.bind<DialDisplay>("fgbd_2069");
}

}  // namespace level5
