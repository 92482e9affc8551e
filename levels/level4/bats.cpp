// Two mechanisms of several clips: the bat game of bg6 (the ball arms a bat, the tokens play it,
// the third run gives the prize) and the relay chain of bg4 (items 17 and 9, four relays, and
// `place29`, which gives item 20 and leads on to bg5).
#include "levels/level4/clips.hpp"

namespace level4 {

namespace {

// A bat: idle (1), armed with the ball (2), its run (3 to 28), played (29) or prize (30).
class Bat : public Clip4 {
 public:
  explicit Bat(int k) : k_(k) {}
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj" + std::to_string(35 + k_));
      restore();
    });
    frame(2, [this] {
      stop();
      target("hitstobj" + std::to_string(50 + k_));
      restore();
    });
    // The run is covered: nothing may cut it short, nor put the ball or tokens on it meanwhile.
    frame(3, [this] { runCover(true); });
    frame(28, [this] {
      runCover(false);
      end(l4().countBatRun(k_));
    });
    frame(29, [this] { stop(); });
    frame(30, [this] {
      stop();
      lv().pan[k_] = true;
      pickup("thing28", 28);
    });
  }

 private:
  // A bat already played rests on its played or prize frame; a run that was cut short before
  // its end is counted now, so that the third run can still give the prize.
  void restore() {
    Level4& l = l4();
    if (!l.use[50 + k_]) return;
    if (!l.batCounted(k_)) return end(l.countBatRun(k_));
    gotoAndStop(29);
    if (l.pan[k_]) gotoAndStop(30);
  }
  void end(bool third) {
    if (third) return gotoAndStop(30);
    giveBack(34);
    gotoAndStop(29);
  }

  int k_;
};

// `place27`: item 17 on target 27, then item 9 on target 28 starts the relays; frame 3 is done.
class RelayBox : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj27", 27, 2); });
    frame(2, [this] { targetUntil("hitstobj28", 28, 3); });
  }
};

// A relay `bwN` of `place27`: its run (2 to 33) hands over to the next on frame 33, which covers
// the level from then on; the last opens `place29` and rests its box on frame 3.
class Relay : public Clip4 {
 public:
  explicit Relay(int n) : n_(n) {}
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] { runCover(true); });
    frame(33, [this] {
      if (n_ < 4) {
        if (auto box = parent())
          if (auto next = box->find("bw" + std::to_string(n_ + 1))) next->gotoAndPlay(2);
        // The next relay holds the cover from its first frame on, so the chain stays covered.
        runCover(false);
        return;
      }
      runCover(false);
      stop();
      if (auto p = inScene("place29")) p->gotoAndPlay(2);
      if (auto box = parent()) box->gotoAndStop(3);
    });
    frame(34, [this] { stop(); });
  }

 private:
  int n_;
};

// `place29`: opened by the last relay, it gives item 20; its step spot then leads to bg5.
class Hatch : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().use[28]) gotoAndStop(36);
    });
    frame(2, [this] { runCover(true); });
    frame(14, [this] { gotoAndPlay(26); });
    frame(35, [this] { runCover(false); });
    frame(36, [this] {
      stop();
      pickup("thing20", 20);
      stepSpot("zs1", [this] { gotoAndPlay(currentFrame() + 1); });
    });
    frame(37, [this] {
      runCover(true);
      hideTaken();
    });
    frame(51, [this] { hideTaken(); });
    frame(66, [this] {
      runCover(false);
      stop();
      lv().goScene("bg5");
    });
    frame(67, [this] { stop(); });
  }

 private:
  void hideTaken() {
    if (!lv().th[20]) return;
    if (auto t = find("thing20")) t->visible = false;
  }
};

}  // namespace

void registerBats(rt::Registry& reg) {
  reg.add("sdgfhj_1715", [] { return std::make_shared<Bat>(1); });
  reg.add("ery6rtu_1716", [] { return std::make_shared<Bat>(2); });
  reg.add("Symbol3copy2_1707", [] { return std::make_shared<Bat>(3); });
  reg.bind<RelayBox>("vfd_1643");
  reg.add("fgfgfrtcopy_1451", [] { return std::make_shared<Relay>(1); });
  reg.add("edr7rt8u8yi_1645", [] { return std::make_shared<Relay>(2); });
  reg.add("sedyrutty_1646", [] { return std::make_shared<Relay>(3); });
  reg.add("eruttiyouio_1644", [] { return std::make_shared<Relay>(4); });
  reg.bind<Hatch>("dxcf_1617");
}

}  // namespace level4
