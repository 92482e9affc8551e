// Level 3's board holders cup3, cup5 to cup8 and the contents of its detail panels.
#include "levels/level3/clips.hpp"

namespace level3 {

namespace {

// A board holder: the board on frame 1 until its open flag is set, then one pickup.
class BoardHolder : public Clip3 {
 public:
  BoardHolder(int openFlag, int prize) : open_(openFlag), prize_(prize) {}
  void construct() override {
    frame(1, [this] {
      stop();
      if (lv().open[open_]) gotoAndStop(2);
    });
    frame(2, [this] {
      stop();
      pickup("thing" + std::to_string(prize_), prize_);
    });
  }

 private:
  int open_, prize_;
};

// The content of panels 1, 2 and 5: its step spot turns the item to its second state.
class ExamineOnce : public Clip3 {
 public:
  explicit ExamineOnce(int item) : item_(item) {}
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs", [this] { gotoAndStop(2); });
    });
    frame(2, [this] {
      stop();
      lv().setStateFrame(item_, 2);
    });
  }

 private:
  int item_;
};

// Panel 4 itself: its drop target takes item 38.
class Panel4 : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj7");
    });
  }
};

// Panel 4's content: opened by item 38, it offers item 8.
class Panel4Content : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] {
      stop();
      lv().setStateFrame(4, 2);
      pickup("thing8", 8);
    });
  }
};

// Panel 6's content: four taps open item 6 stage by stage; the last offers items 9 and 10.
class Panel6Content : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs", [this] {
        if (currentFrame() < 5) gotoAndStop(currentFrame() + 1);
      });
    });
    for (int f = 2; f <= 4; ++f)
      frame(f, [this, f] {
        stop();
        lv().setStateFrame(6, f);
      });
    frame(5, [this] {
      stop();
      lv().setStateFrame(6, 5);
      pickup("thing10", 10);
      pickup("thing9", 9);
    });
  }
};

// Panel 7's content: one tap opens item 7 on item 18.
class Panel7Content : public Clip3 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs", [this] { gotoAndStop(2); });
    });
    frame(2, [this] {
      stop();
      lv().setStateFrame(7, 2);
      pickup("thing18", 18);
    });
  }
};

}  // namespace

void registerCupsAndPanels(rt::Registry& reg) {
  struct Holder {
    const char* cls;
    int open, prize;
  };
  for (Holder h :
       {Holder{"gvfgv_281", 3, 17}, Holder{"gfgvfg_237", 5, 27}, Holder{"ghby_370", 6, 20},
        Holder{"hjhyuj_430", 7, 7}, Holder{"hyuj_497", 8, 34}})
    reg.add(h.cls, [h] { return std::make_shared<BoardHolder>(h.open, h.prize); });
  reg.add("dfvdvcopy6_203", [] { return std::make_shared<ExamineOnce>(1); });
  reg.add("dfvdvcopy2_209", [] { return std::make_shared<ExamineOnce>(2); });
  reg.add("dfvdvcopy4_206", [] { return std::make_shared<ExamineOnce>(5); });
  reg.bind<Panel4>("fghgkjhlk_211");
  reg.bind<Panel4Content>("fcdgcopy_212");
  reg.bind<Panel6Content>("jhjuy_217");
  reg.bind<Panel7Content>("fgfgfrt_222");
}

}  // namespace level3
