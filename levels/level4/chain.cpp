// The closing chain of level 4: the four sockets that take item 20 in turn, `place41` that takes
// items 21 to 24 in order and gives the stamp card, the seven stamp stations, and the exit.
#include "levels/level4/clips.hpp"

namespace level4 {

namespace {

constexpr int kFirstStation = 17, kLastStation = 23;

bool allSockets(const Level4& l) {
  return l.use.all({13, 14, 15, 16});
}

// A socket: item 20 goes in (the run, frames 2 to 34) and the socket gives one of items 21 to 24.
class Socket : public Clip4 {
 public:
  Socket(int target, int gives) : target_(target), gives_(gives) {}
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj" + std::to_string(target_));
      if (!lv().use[target_]) return;
      gotoAndStop(35);
      // A run cut short still hands item 20 back for the next socket.
      if (!allSockets(l4())) giveBack(20);
    });
    frame(2, [this] { runCover(true); });
    frame(34, [this] {
      runCover(false);
      if (!allSockets(l4())) giveBack(20);
    });
    frame(35, [this] {
      stop();
      pickup("thing" + std::to_string(gives_), gives_);
    });
  }

 private:
  int target_, gives_;
};

// `place41`: four waiting stages for items 21, 22, 23 and 24, then the stamp card.
class FourStepLock : public Clip4 {
 public:
  void construct() override {
    for (int k = 1; k <= 4; ++k) frame(k, [this, k] { targetUntil("hitstobj41", 40 + k, k + 1); });
    frame(5, [this] {
      stop();
      pickup("thing8", 8);
    });
  }
};

// A stamp station: the card goes in, gets its stamp during the run and comes back at frame 22.
// The card's stamps follow the stations' flags, so a run cut short by leaving the scene still
// counts its stamp when the station is built again.
class StampStation : public Clip4 {
 public:
  StampStation(int target, int refresh, int stampAt, int gives)
      : target_(target), refresh_(refresh), stampAt_(stampAt), gives_(gives) {}
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj" + std::to_string(target_));
      if (!lv().use[target_]) return;
      gotoAndStop(23);
      stampsFollowFlags();
      giveBack(8);
    });
    frame(2, [this] {
      runCover(true);
      showCard();
    });
    if (refresh_ > 0) frame(refresh_, [this] { showCard(); });
    frame(stampAt_, [this] {
      stampsFollowFlags();
      showCard();
    });
    frame(22, [this] {
      runCover(false);
      giveBack(8);
    });
    frame(23, [this] {
      stop();
      if (gives_) pickup("thing" + std::to_string(gives_), gives_);
    });
  }

 private:
  void showCard() { child("kn")->gotoAndStop(std::max(1, lv().stateFrame(8))); }
  void stampsFollowFlags() {
    framework::LevelScene& l = lv();
    int stamps = 0;
    for (int t = kFirstStation; t <= kLastStation; ++t) stamps += l.use[t] ? 1 : 0;
    if (l.stateFrame(8) < 1 + stamps) l.setStateFrame(8, 1 + stamps);
  }

  int target_, refresh_, stampAt_, gives_;
};

// The exit `place35`: an idle run to its waiting frame 38; the card without a stamp is turned
// back (39 to 55), item 10 opens it (56 to 85), and a tap on the open exit ends the level.
class Exit : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      if (lv().use[35]) return gotoAndStop(85);
      play();
    });
    frame(38, [this] { targetUntil("hitstobj35", 35, 85); });
    frame(39, [this] { runCover(true); });
    frame(54, [this] { runCover(false); });
    frame(55, [this] { gotoAndStop(38); });
    frame(56, [this] { runCover(true); });
    frame(84, [this] { runCover(false); });
    frame(85, [this] {
      stop();
      // The step answers on the open frame only: a second tap never ends the level again.
      stepSpot("zs1", [this] {
        if (currentFrame() == 85) gotoAndPlay(86);
      });
    });
    frame(86, [this] {
      stop();
      runCover(true);
      lv().exitStep();
    });
  }
};

}  // namespace

void registerChain(rt::Registry& reg) {
  reg.add("fgvfgcopy_1599", [] { return std::make_shared<Socket>(13, 22); });
  reg.add("fgvfg_1596", [] { return std::make_shared<Socket>(14, 21); });
  reg.add("fgvfgcopy3_1611", [] { return std::make_shared<Socket>(15, 23); });
  reg.add("fgvfgcopy2_1638", [] { return std::make_shared<Socket>(16, 24); });
  reg.bind<FourStepLock>("bvb_1655");
  reg.add("jk_1603", [] { return std::make_shared<StampStation>(17, 8, 16, 0); });
  reg.add("tg_1604", [] { return std::make_shared<StampStation>(18, 10, 18, 31); });
  reg.add("tgcopy_1626", [] { return std::make_shared<StampStation>(19, 10, 18, 0); });
  reg.add("ngb_1637", [] { return std::make_shared<StampStation>(20, 10, 18, 0); });
  reg.add("vbvg_1674", [] { return std::make_shared<StampStation>(21, 10, 18, 0); });
  reg.add("tgcopy2_1675", [] { return std::make_shared<StampStation>(22, 10, 18, 0); });
  reg.add("bg_1672", [] { return std::make_shared<StampStation>(23, 0, 18, 0); });
  reg.bind<Exit>("dfv_1658");
}

}  // namespace level4
