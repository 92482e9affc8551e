// Level 2's scenes: what each frame wires and restores, the end of a vase game turn, and the
// effects of a pickup.
#include "levels/level2/level.hpp"

namespace level2 {

namespace {
framework::LevelConfig levelConfig() {
  framework::LevelConfig c;
  c.slot = 2;
  c.objects = 21;
  c.panels = 5;
  c.takenLimit = 35;
  c.hideStopOnEveryEntry = true;
  // Items 16, 17 and 18 are counted items of the framework, but level 2 gives them whole.
  c.counted[0] = {16, 3, {}};
  c.counted[1] = {17, 4, {}};
  c.counted[2] = {18, 4, {}};
  return c;
}
}  // namespace

Level2::Level2() : LevelScene(levelConfig()) {
  phitfun.name = "phitfun";
  phitfun.hits = 10;
  phitfun.factors = {5, 5, 5, 5, 5, 5, 5, 14, 4, 18};
  phitfun.backButton = "pback_btn";
  // The three areas behind the curtain show once it is open.
  phitfun.restoreHits = [this] {
    if (!use[7])
      for (const char* h : {"hit8", "hit9", "hit10"}) setShown(h, false);
  };
  phitfun.factorMember = "pnumm";
  phitfun.indexMember = "pzhbg1";
  phitfun.timeoutMember = "pcto";

  vhitfun.name = "vhitfun";
  vhitfun.hits = 1;
  vhitfun.factors = {8};
  vhitfun.backButton = "vback_btn";
  vhitfun.previousScene = "bg2";
  vhitfun.factorMember = "vnumm";
  vhitfun.indexMember = "vzhbg1";
  vhitfun.timeoutMember = "vcto";
  vhitfun.zoomedMember = "myback";

  hitfunk.name = "hitfunk";
  hitfunk.hits = 17;
  hitfunk.factors = {3, 5, 4, 5, 5, 5, 5, 5, 8, 5, 8, 8, 12, 15, 5, 5, 5};
  hitfunk.backButton = "back_btn";
  hitfunk.factorMember = "numm";
  hitfunk.indexMember = "zhbg1";
  hitfunk.timeoutMember = "cto";

  makeRules();
  makePanelRules();
}

void Level2::construct() {
  frame(1, [this] {
    sceneEntry({});
    wirePageButtons();
    if (fl[1]) child("place1")->gotoAndPlay(42);  // the entry clip's return run after a lost game
  });
  frame(2, [this] {
    sceneEntry({&phitfun});
    phitfun.restoreHits();
    rt::ClipPtr door = child("baseImage.zs1");
    door->buttonMode = true;
    door->on(rt::EventType::Click, rt::ListenerKey(this, "zsss11"),
             [this](rt::Event&) { goScene("bg3"); });
    if (sidf >= 1 && sidf <= 4 && !open[40]) vaseTo(sidf, 2);
  });
  frame(3, [this] { sceneEntry({&vhitfun}); });
  frame(4, [this] { sceneEntry({&hitfunk}); });
}

void Level2::describe(rt::MemberTable& m) {
  LevelScene::describe(m);
  describeZoomSet(m, phitfun);
  describeZoomSet(m, vhitfun);
  describeZoomSet(m, hitfunk);
  m.integer("sidf", sidf);
  m.integer("coind", coind);
}

rt::ClipPtr Level2::scene(std::string_view path) const {
  rt::ClipPtr pic = baseImage();
  return pic ? pic->findPath(path) : nullptr;
}

void Level2::vaseTo(int vase, int frame) {
  // Called while scene bg2 is shown; on another scene there is no vase to move, and the bg2
  // script restores the open vase from `sidf` and `open40` on the next entry.
  if (auto v = scene("ved" + std::to_string(vase))) v->gotoAndStop(frame);
}

void Level2::pbackfunction1() {
  setShown("pback_btn", false);
  if (open[4]) {
    // A turn began while a vase still waited for item 8: the game is lost.
    for (int v = 1; v <= 4; ++v) vaseTo(v, 8);
    sidf = 0;
    open[4] = false;
    fl[1] = true;
    after(1000, [this] { goScene("bg1"); });
  }
  if (sidf >= 1 && sidf <= 4) {
    open[40] = false;
    vaseTo(sidf, 2);
  }
  zoomOut(phitfun);
}

void Level2::freefunction1() {
  if (fr[4]) return;
  fr[4] = true;
  // Item 7 has left the strip by its own rule already; only what is still held is taken out.
  for (int id : {6, 7, 8})
    if (held(id)) removeItem(id);
}

void Level2::pickupEffects(int) {
  if (th[10] && !fr[7]) {
    fr[7] = true;
    open[10] = true;
    if (auto p = scene("place14")) p->gotoAndPlay(48);
  }
  if (th[17] && !fr[9]) {
    fr[9] = true;
    if (auto p = scene("place24")) p->gotoAndPlay(2);
  }
}

}  // namespace level2
