// Level 4's detail panels: the panel clips of panels 2 and 6, which carry their drop targets,
// the contents `objj` of the seven panels, and the state clip of item 2. A content keeps its
// stage for the life of the level; nothing rebuilds it from the flags.
#include "framework/names.hpp"
#include "levels/level4/clips.hpp"

namespace level4 {

namespace {

// Panels 2 and 6: the panel clip itself takes the item that opens its content.
class PanelWithTarget : public Clip4 {
 public:
  explicit PanelWithTarget(int target) : target_(target) {}
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj" + std::to_string(target_));
    });
  }

 private:
  int target_;
};

// Panel 1: the jewel box with its two empty dial sockets. Its drop target takes items 25 and
// 26 (the rules of target 1); once both are in, it opens and offers item 3.
class Panel1Content : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      target("hitstobj1");
    });
    frame(2, [this] {
      lv().setStateFrame(1, 2);
      stop();
      pickup("thing3", 3);
    });
  }
};

// Panel 2: the purse; item 31 cuts it open (frames 2 to 23) and it offers items 5 and 35.
class Panel2Content : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(24, [this] {
      lv().setStateFrame(2, 5);
      stop();
      pickup("thing5", 5);
      pickup("thing35", 35);
    });
  }
};

// Item 2's state clip: open on frame 5, showing only what is still inside.
class PurseState : public Clip4 {
 public:
  void construct() override {
    frame(5, [this] {
      stop();
      if (lv().th[5]) child("thing5")->visible = false;
      if (lv().th[35]) child("thing35")->visible = false;
    });
  }
};

// Panel 3: the ticket book; opened it takes the stamp card with all seven stamps and, two
// steps of 300 ms later, offers item 10.
class Panel3Content : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] { nextFrame(); });  // zsssfsk2
    });
    frame(2, [this] {
      lv().setStateFrame(3, 2);
      stop();
      target("hitstobj4");
    });
    frame(3, [this] { stepAfter(300, 4); });  // ds
    frame(4, [this] { stepAfter(300, 5); });  // ds1
    frame(5, [this] {
      lv().setStateFrame(3, 5);
      stop();
      pickup("thing10", 10);
    });
  }
};

// Panel 4: the music box and its three keys; the code is s1, s2, s1, and it counts only after
// the clue of bg4's hit area 7 has been seen (`cl1`).
class Panel4Content : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      ik = 1;
      for (jp = 1; jp <= 3; ++jp) {
        rt::ClipPtr key = child("s" + std::to_string(jp));
        key->buttonMode = true;
        key->on(rt::EventType::MouseDown, rt::ListenerKey(this, "click_funp"),
                [this](rt::Event& e) { click_funp(e); });
      }
    });
    frame(2, [this] {
      lv().setStateFrame(4, 2);
      stop();
      pickup("thing11", 11);
    });
  }
  void describe(rt::MemberTable& m) override {
    m.integer("ik", ik);
    m.integer("jp", jp);
  }

 private:
  void click_funp(rt::Event& e) {
    if (!lv().cl[1]) return;
    rt::ClipPtr key = e.currentTarget;
    auto k = framework::numberAfter(key ? key->name() : "", "s", 1, 3);
    if (!k) return;
    key->gotoAndStop(2);
    if (*k == 1 && ik == 1) {
      ik = 2;
    } else if (*k == 2 && ik == 2) {
      ik = 3;
    } else if (*k == 1 && ik == 3) {
      gotoAndStop(2);
    } else {
      ik = 1;
      for (int n = 1; n <= 3; ++n) child("s" + std::to_string(n))->gotoAndStop(1);
    }
  }

  std::int32_t ik = 1, jp = 0;
};

// Panel 5: the letter; uncovered, item 5 shows the clue that the lock `spp2` wants.
class Panel5Content : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] { nextFrame(); });  // zsssfsk1
    });
    frame(2, [this] {
      stop();
      lv().setStateFrame(5, 2);
    });
  }
};

// Panel 6: the lunch box; item 13 unlocks it and two steps of 300 ms later it offers item 9.
class Panel6Content : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] { stepAfter(300, 3); });  // ha
    frame(3, [this] { stepAfter(300, 4); });  // ha1
    frame(4, [this] {
      lv().setStateFrame(6, 4);
      stop();
      pickup("thing9", 9);
    });
  }
};

// Panel 7: item 7 never comes in this level; its content stands ready all the same.
class Panel7Content : public Clip4 {
 public:
  void construct() override {
    frame(1, [this] {
      stop();
      stepSpot("zs1", [this] { nextFrame(); });
    });
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] {
      lv().setStateFrame(7, 3);
      stop();
      target("hitstobj6");
    });
    frame(4, [this] {
      lv().setStateFrame(7, 4);
      stop();
      stepSpot("zs1", [this] { nextFrame(); });
    });
    frame(5, [this] { stepAfter(300, 6); });
    frame(6, [this] {
      lv().setStateFrame(7, 6);
      stop();
      pickup("thing34", 34);
    });
  }
};

}  // namespace

void registerPanels(rt::Registry& reg) {
  reg.add("dhygftujyhukcopy_1516", [] { return std::make_shared<PanelWithTarget>(3); });
  reg.add("tujygikuuhko_1525", [] { return std::make_shared<PanelWithTarget>(5); });
  reg.bind<Panel1Content>("awr4xh_1513");
  reg.bind<Panel2Content>("awr4xh_1517");
  reg.bind<PurseState>("yrrdfuttgyiyghkhk_1411");
  reg.bind<Panel3Content>("fvbgfcopy_1400");
  reg.bind<Panel4Content>("SDFHFD_1523");
  reg.bind<Panel5Content>("fvcopy_1521");
  reg.bind<Panel6Content>("frgf_1526");
  reg.bind<Panel7Content>("cdf_1530");
}

}  // namespace level4
