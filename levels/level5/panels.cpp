// Level 5's detail panels with a drop target, and the contents `objj` of its six panels. The
// contents live as long as the level and keep their stage across scenes.
#include "levels/level5/clips.hpp"

namespace level5 {

namespace {

// Panels 1 and 4: their drop target reaches the level's `hitobject`.
class PanelWithTarget : public Clip5 {
 public:
  explicit PanelWithTarget(const char* target) : target_(target) {}
  void construct() override {
    frame(1, [this] {
      stop();
      target(target_);
    });
  }

 private:
  const char* target_;
};

// Panel 1: the winding key goes in, then two taps wind the music box for cup 1's board.
class MusicBox : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] {
      lv().setStateFrame(1, 2);
      stop();
      stepSpot("zs1", [this] { gotoAndStop(currentFrame() + 1); });
    });
    frame(3, [this] { lv().setStateFrame(1, 3); });
    frame(4, [this] { lv().setStateFrame(1, 4); });
  }
};

// Panels 2 and 3: a tap turns the item to its second state (panel 2: and gives item 7).
class PanelStep : public Clip5 {
 public:
  PanelStep(int item, int gives) : item_(item), gives_(gives) {}
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] { gotoAndStop(2); });
    });
    frame(2, [this] {
      lv().setStateFrame(item_, 2);
      stop();
      if (gives_) pickup("thing" + std::to_string(gives_), gives_);
    });
  }

 private:
  int item_, gives_;
};

// Panel 4: the can opener opens the tin box, which gives item 10.
class TinBox : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] {
      lv().setStateFrame(4, 2);
      stop();
      pickup("thing10", 10);
    });
  }
};

// Panel 5: the chest key plays the chest open; a tap shows the swap board, which gives items 2
// and 8.
class Chest : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(20, [this] {
      stop();
      stepSpot("zs1", [this] { gotoAndStop(21); });
      lv().setStateFrame(5, 5);
    });
    frame(21, [this] { stop(); });
    frame(22, [this] {
      lv().setStateFrame(5, 7);
      stop();
      pickup("thing2", 2);
      pickup("thing8", 8);
    });
  }
};

// Panel 6: a tap shows the casket's dial lock (frame 3), which opens it on frame 2 with item 3.
class Casket : public Clip5 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] { gotoAndStop(3); });
    });
    frame(2, [this] {
      lv().setStateFrame(6, 2);
      stop();
      pickup("thing3", 3);
    });
    frame(3, [this] { stop(); });
  }
};

}  // namespace

void registerPanels(rt::Registry& reg) {
  reg.add("fvgbvcopy2_1849", [] { return std::make_shared<PanelWithTarget>("hitstobj1"); });
  reg.add("fghgkjhlkcopy2_1864", [] { return std::make_shared<PanelWithTarget>("hitstobj2"); });
  reg.bind<MusicBox>("dfvdvcopy8_1853");
  reg.add("Symbol26copy_1796", [] { return std::make_shared<PanelStep>(2, 7); });
  reg.add("dfvdvcopy7_1801", [] { return std::make_shared<PanelStep>(3, 0); });
  reg.bind<TinBox>("cxhgvjm_1865");
  reg.bind<Chest>("ghfgh_1859");
  reg.bind<Casket>("urtyrycopy_1868");
}

}  // namespace level5
