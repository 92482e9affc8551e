// The vase game of scene bg2: the game machine that takes items 6 and 7 a turn, and the four
// vases that open one after another and take item 8.
#include "levels/level2/clips.hpp"

namespace level2 {

namespace {

// The game machine `place1` of the bg2 picture.
class Machine : public Clip2 {
 public:
  void construct() override {
    frame(1, [this] { targetUntil("hitstobj1", 1, 2); });
    frame(2, [this] { targetUntil("hitstobj2", 2, 6); });
    frame(3, [this] {
      stopMc(true);
      stepAfter(300, 4);
    });
    frame(4, [this] { stepAfter(300, 5); });
    frame(5, [this] {
      stop();
      stopMc(false);
      endOfTurn();
    });
    frame(6, [this] {
      stop();
      stepSpot("zs1", [this] {
        lv().open[5] = true;
        gotoAndStop(7);
      });
      if (lv().open[5]) gotoAndStop(8);
    });
    frame(7, [this] { stepAfter(300, 8); });
    frame(8, [this] { pickup("thing1", 1); });
  }

 private:
  void endOfTurn() {
    Level2& l = l2();
    if (l.sidf == 5) {
      l.use[1] = true;
      l.use[2] = true;
      l.freefunction1();
      gotoAndStop(6);
      return;
    }
    l.use[1] = false;
    l.use[2] = false;
    gotoAndStop(1);
    l.showObject(6);
    l.showObject(7);
    l.pbackfunction1();
  }
};

// A vase: closed, open and waiting for item 8, fed (a delay chain behind `stop_mc`), lost.
class Vase : public Clip2 {
 public:
  explicit Vase(const char* dropTarget) : target_(dropTarget) {}
  void construct() override {
    frame(1, [this] { stop(); });
    frame(2, [this] {
      lv().open[4] = true;
      target(target_);
    });
    frame(3, [this] {
      stopMc(true);
      stepAfter(300, 4);
    });
    frame(4, [this] { stepAfter(300, 5); });
    frame(5, [this] { stepAfter(300, 6); });
    frame(6, [this] {
      after(300, [this] {
        // The item comes back to its slot even when the scene was left meanwhile.
        if (framework::LevelScene* l = level()) {
          l->showObject(8);
          l->setShown("stop_mc", false);
        }
        gotoAndStop(7);
      });
    });
    frame(7, [this] { gotoAndStop(1); });
  }

 private:
  const char* target_;
};

}  // namespace

void registerVaseGame(rt::Registry& reg) {
  reg.bind<Machine>("vcvcfd_686");
  reg.add("bhngcopy2_675", [] { return std::make_shared<Vase>("hitstobj6"); });  // ved1
  reg.add("bhng_672", [] { return std::make_shared<Vase>("hitstobj3"); });       // ved2
  reg.add("bhngcopy3_662", [] { return std::make_shared<Vase>("hitstobj4"); });  // ved3
  reg.add("bhngcopy_670", [] { return std::make_shared<Vase>("hitstobj5"); });   // ved4
}

}  // namespace level2
