// Level 1's scene clips: the stages of the magician, lock, mummy, balloons, vampire, bat,
// crows, bee row, skeleton, webs, clown box, dart board and the bride gate (the exit).
#include "levels/level1/clips.hpp"

#include "framework/level_end.hpp"

namespace level1 {

void SceneClip::construct() {
  frame(1, [this] { stop(); });
  stages();
}

std::shared_ptr<Level1> SceneClip::level() const {
  return levelOf(*this);
}

void SceneClip::stepAfter(double ms, int to) {
  int from = currentFrame();
  after(ms, [this, from, to] {
    if (currentFrame() == from) gotoAndStop(to);
  });
}

void SceneClip::wire(const char* childName, const char* what,
                     std::function<void(Level1&, rt::Event&)> fn) {
  auto c = child(childName);
  c->buttonMode = true;
  c->on(rt::EventType::Click, rt::ListenerKey(this, what),
        [this, fn = std::move(fn)](rt::Event& e) {
          if (auto l = level()) fn(*l, e);
        });
}

namespace {

// A pickup inside a scene clip: offered on this stage, hidden once taken.
void offer(SceneClip& clip, Level1& l, const char* thing, int item) {
  auto t = clip.child(thing);
  l.wirePickup(t);
  if (l.temp[static_cast<std::size_t>(item)]) t->visible = false;
}

void hideIfTaken(SceneClip& clip, Level1& l, const char* name, int item) {
  if (l.temp[static_cast<std::size_t>(item)]) clip.child(name)->visible = false;
}

// The magician of zs8: takes the wand and then offers the bandage.
class MagicianClose : public SceneClip {
  void stages() override {
    frame(2, [this] {
      auto l = level();
      after(300, [l] {
        if (l) l->takeBandageFunc();
      });
    });
    frame(4, [this] {
      if (auto l = level()) offer(*this, *l, "thing7", 7);
    });
  }
};

// The magician of bg2: shows the state only.
class MagicianScene : public SceneClip {
  void stages() override {
    frame(4, [this] {
      if (auto l = level()) hideIfTaken(*this, *l, "bandage", 7);
    });
  }
};

// The lock of zs25: takes the key, opens in five steps and sends the level to bg1.
class LockClose : public SceneClip {
  void stages() override {
    frame(2, [this] {
      if (auto l = level(); l && shown()) l->child("bck_btn")->visible = false;
      stepAfter(300, 3);
    });
    frame(3, [this] { stepAfter(300, 4); });
    frame(4, [this] { stepAfter(300, 5); });
    frame(5, [this] { stepAfter(300, 6); });
    frame(6, [this] {
      auto l = level();
      after(300, [l] {
        if (l) l->goLabel("bg1");
      });
    });
  }
};

// The lock of bg1: once open, Frankenstein can be chosen in it.
class LockScene : public SceneClip {
  void stages() override {
    frame(6, [this] {
      wire("frankenstein", "selectFrankenStein",
           [this](Level1& l, rt::Event&) { l.selectFrankenStein(child("frankenstein")); });
    });
  }
};

// The mummy of bg4: takes the bandage, closes its tomb, then leads to zs9.
class Mummy : public SceneClip {
  void stages() override {
    frame(4, [this] {
      after(300, [this] {
        if (auto l = level()) l->d[14] = true;
        if (currentFrame() == 4) gotoAndStop(3);
      });
    });
    frame(3, [this] {
      wire("mummyHit", "gotoMummyZsFunc", [](Level1& l, rt::Event&) { l.goLabel("zs9"); });
      auto l = level();
      if (l && l->temp[10]) gotoAndStop(5);
    });
  }
};

// A balloon of zs3: pops 300 ms after the dart hits it.
class Balloon : public SceneClip {
 public:
  explicit Balloon(int n) : n_(n) {}

 private:
  void stages() override {
    frame(3, [this] {
      auto l = level();
      after(300, [l, n = n_] {
        if (l) l->breakBalloonFunc(n);
      });
    });
  }
  int n_;
};

// The vampire of bg4: once given item 12 it opens the picture close-up zs15.
class VampireScene : public SceneClip {
  void stages() override {
    frame(3, [this] {
      if (auto l = level(); l && shown())
        if (auto hit = l->find("bg4_hit1")) hit->visible = false;
      wire("puzlHit2", "puzlHitFunc2", [](Level1& l, rt::Event&) { l.goLabel("zs15"); });
    });
  }
};

// The bat: eats item 6 and drops item 12 (offered in zs12, shown on bg1).
class Bat : public SceneClip {
 public:
  explicit Bat(bool offers) : offers_(offers) {}

 private:
  void stages() override {
    frame(2, [this] { stepAfter(200, 3); });
    frame(3, [this] { stepAfter(200, 4); });
    frame(4, [this] {
      auto l = level();
      if (!l) return;
      if (offers_)
        offer(*this, *l, "thing12", 12);
      else
        hideIfTaken(*this, *l, "thing12", 12);
    });
  }
  bool offers_;
};

// Crow 1 of bg1: flies off once the switch is on.
class Crow1 : public SceneClip {
  void stages() override {
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] {
      after(300, [this] {
        if (auto l = level()) l->d[16] = true;
        if (currentFrame() == 3) gotoAndStop(4);
      });
    });
  }
};

// Crow 2 of bg1: flies off with the next button held back, and lands by the feather.
class Crow2 : public SceneClip {
  void stages() override {
    frame(2, [this] {
      if (auto l = level(); l && shown()) l->child("nextBtn")->visible = false;
      stepAfter(300, 3);
    });
    frame(3, [this] {
      after(300, [this] {
        if (auto l = level()) l->d[17] = true;
        if (currentFrame() == 3) gotoAndStop(4);
      });
    });
    frame(4, [this] {
      auto l = level();
      if (!l) return;
      if (shown()) l->child("nextBtn")->visible = true;
      hideIfTaken(*this, *l, "fea", 11);
      wire("featherHit", "featherZsFunc", [](Level1& lv, rt::Event&) { lv.goLabel("zs22"); });
    });
  }
};

// The bee row: after the star puzzle it holds the potion (offered in zs6, shown on bg3).
class Beerow : public SceneClip {
 public:
  explicit Beerow(bool offers) : offers_(offers) {}

 private:
  void stages() override {
    frame(2, [this] {
      auto l = level();
      if (!l) return;
      if (offers_)
        offer(*this, *l, "thing9", 9);
      else
        hideIfTaken(*this, *l, "potion", 9);
    });
  }
  bool offers_;
};

// The skeleton of bg2: wakes after the symbol puzzle, gives up its cloth, then its hand.
class SkeletonScene : public SceneClip {
  void stages() override {
    frame(2, [this] { stepAfter(300, 3); });
    frame(3, [this] {
      wire("cloth", "takeClothFunc", [this](Level1& l, rt::Event&) {
        l.d[40] = true;
        gotoAndStop(4);
      });
    });
    frame(4, [this] {
      if (auto l = level()) hideIfTaken(*this, *l, "thing13", 13);
      wire("handHit1", "handZsFunc2", [](Level1& l, rt::Event&) { l.goLabel("zs17"); });
    });
  }
};

// The skeleton of zs17: offers the hand once its cloth is gone.
class SkeletonClose : public SceneClip {
  void stages() override {
    frame(2, [this] { stepAfter(300, 3); });
    frame(4, [this] {
      if (auto l = level()) offer(*this, *l, "thing13", 13);
    });
  }
};

// The web of zs19: burnt by the fire wood, it drops its spider into zs20.
class SpiderWeb : public SceneClip {
  void stages() override {
    frame(3, [this] {
      auto l = level();
      after(300, [l] {
        if (l) l->spiderFallFunc();
      });
    });
  }
};

// The web seen on bg1: its spider is gone once it has fallen.
class Web : public SceneClip {
  void stages() override {
    frame(1, [this] {
      stop();
      auto l = level();
      if (l && l->d[8]) child("spider")->visible = false;
    });
  }
};

// The clown box of zs2: the clown comes out, takes the knife on his hand and leaves.
class ClownBox : public SceneClip {
  void stages() override {
    frame(2, [this] {
      wire("clownHand", "hitObjFunc", [](Level1& l, rt::Event& e) { l.hitObjFunc(e); });
    });
    frame(3, [this] {
      after(300, [this] {
        if (auto l = level()) l->d[3] = true;
        if (currentFrame() == 3) gotoAndStop(4);
      });
    });
  }
};

// The dart board of zs2, with the dart in it.
class DartBoard : public SceneClip {
  void stages() override {
    frame(1, [this] {
      stop();
      if (auto l = level()) hideIfTaken(*this, *l, "thing2", 2);
    });
  }
};

// The bride gate of zs26, the level's exit.
class BrideGate : public SceneClip {
  void stages() override {
    frame(2, [this] {
      if (auto l = level(); l && shown()) l->child("bck_btn")->visible = false;
      stepAfter(300, 3);
    });
    frame(3, [this] {
      auto l = level();
      if (!l) return;
      l->child("stopPanel")->visible = true;
      framework::exitStep(*l, Level1::kEnd);
    });
  }
};

// The bar clip: slots and objects, no behaviour of its own.
class Bar : public rt::Clip {};

}  // namespace

void registerSceneClips(rt::Registry& reg) {
  reg.bind<MagicianClose>("bcvbncbv_1191");
  reg.bind<MagicianScene>("bcvbncbvcopy2_1015");
  reg.bind<LockClose>("bhjfbnvb_1242");
  reg.bind<LockScene>("bhjfbnvbcopy3_963");
  reg.bind<Mummy>("bnfgcopy6_1120");
  reg.bind<Balloon>("nbnbv_1158", 1);
  reg.bind<Balloon>("bnxcvmbvnbv_1156", 2);
  reg.bind<Balloon>("cxbmnvmbv_1150", 3);
  reg.bind<VampireScene>("fnbvbvbcopy_1097");
  reg.bind<Bat>("gvbvgcvccopy_1196", true);
  reg.bind<Bat>("gvbvgcvccopy2_976", false);
  reg.bind<Crow1>("vbmbnvbvb_960");
  reg.bind<Crow2>("hbxnbmnvbv_972");
  reg.bind<Beerow>("hcbvnbv_1047", false);
  reg.bind<Beerow>("hcbvnbvcopy3_1183", true);
  reg.bind<SkeletonScene>("hvcxcnccopy3_1023");
  reg.bind<SkeletonClose>("hvcxcnc_1204");
  reg.bind<SpiderWeb>("hvdcvcvcopy2_1208");
  reg.bind<Web>("hvdcvcv_952");
  reg.bind<ClownBox>("jvcbvcnbv_1161");
  reg.bind<DartBoard>("vhbnvbvb_1165");
  reg.bind<BrideGate>("vbcnvmvccopy3_1243");
  reg.bind<Bar>("Symbol1copy19_863");
}

}  // namespace level1
