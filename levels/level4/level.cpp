// Level 4's scenes: what each frame wires, the four zoom sets with their departures from the
// plain mechanism, the back handler of the bat tent, item 5's removal and the bats' count.
#include "levels/level4/level.hpp"

namespace level4 {

namespace {
framework::LevelConfig levelConfig() {
  framework::LevelConfig c;
  c.slot = 4;
  c.objects = 36;
  c.panels = 7;
  c.takenLimit = 42;
  // `stop_mc` keeps its visibility across scene entries; the ride and the bg3 passage hide it
  // themselves before they change scene.
  c.hideStopOnEveryEntry = false;
  c.scaleOnStart = true;
  return c;
}
}  // namespace

Level4::Level4() : LevelScene(levelConfig()) {
  makeZoomSets();
  makeRules();
  makePanelRules();
}

void Level4::makeZoomSets() {
  shitfunk.name = "shitfunk";
  shitfunk.hits = 1;
  shitfunk.factors = {10};
  shitfunk.backButton = "sback_btn";
  shitfunk.factorMember = "snumm";
  shitfunk.indexMember = "szhbg1";
  shitfunk.timeoutMember = "scto";

  phitfun.name = "phitfun";
  phitfun.hits = 13;
  phitfun.factors = {10, 3, 6, 6, 5, 6, 6, 6, 6, 5, 6, 6, 10};
  phitfun.backButton = "pback_btn";
  phitfun.previousScene = "bg1";
  phitfun.resetZoomedOnEntry = true;
  // A look at the booth of hit area 8 plays its reveal each time, until item 9 is in.
  phitfun.onShown = [this](int n) {
    if (n != 8 || use[11]) return;
    if (auto p = scene("place11")) p->gotoAndPlay(2);
  };
  phitfun.factorMember = "pnumm";
  phitfun.indexMember = "pzhbg1";
  phitfun.timeoutMember = "pcto";
  phitfun.zoomedMember = "smyback";

  hitfunk.name = "hitfunk";
  hitfunk.hits = 8;
  hitfunk.factors = {5, 3, 3, 5, 3, 8, 8, 3};
  hitfunk.backButton = "back_btn";
  hitfunk.previousScene = "bg3";
  hitfunk.backStaysShown = true;
  hitfunk.resetZoomedOnEntry = true;
  // Hit area 7 looks at the clue of panel 4's code.
  hitfunk.onZoomIn = [this](int n) {
    if (n == 7) cl[1] = true;
  };
  hitfunk.factorMember = "numm";
  hitfunk.indexMember = "zhbg1";
  hitfunk.timeoutMember = "cto";
  hitfunk.zoomedMember = "mybackk";

  hitfunkj.name = "hitfunkj";
  hitfunkj.hits = 17;
  hitfunkj.factors = {8, 4, 6, 8, 8, 8, 8, 4, 14, 8, 6, 4, 4, 10, 5, 5, 5};
  hitfunkj.backButton = "back_btnj";
  hitfunkj.previousScene = "bg5";
  hitfunkj.backStaysShown = true;
  hitfunkj.resetZoomedOnEntry = true;
  // `backfunkj`: the ball comes back from an armed bat while no prize is given, and leaving the
  // tent stops the bats where they are. The ball shows only while it still holds its slot: after
  // the third token play it has left the strip for good.
  hitfunkj.beforeBack = [this] {
    if (!pan[1] && !pan[2] && !pan[3]) {
      if (held(34)) showObject(34);
    } else {
      hideObject(34);
    }
    if (hitfunkj.zoomed) return;
    for (int k = 1; k <= kBats; ++k)
      if (auto bat = scene("bat" + std::to_string(k))) bat->stop();
  };
  hitfunkj.factorMember = "nummj";
  hitfunkj.indexMember = "zhbgj1";
  hitfunkj.timeoutMember = "ctoj";
  hitfunkj.zoomedMember = "mybackkj";
}

void Level4::construct() {
  // Frame 1 has no script: a new level shows it for one tick and runs on to "bg1".
  auto wireBack = [this](const char* button, const char* key, const char* to) {
    rt::ClipPtr b = child(button);
    b->visible = true;
    b->buttonMode = true;
    std::string label = to;
    b->on(rt::EventType::MouseDown, rt::ListenerKey(this, key),
          [this, label](rt::Event&) { goScene(label); });
  };
  frame(2, [this] {
    sceneEntry({&shitfunk});
    wirePageButtons();
  });
  frame(3, [this] { sceneEntry({&phitfun}); });
  frame(4, [this, wireBack] {
    sceneEntry({});
    wireBack("vback_btn", "vbackfunr", "bg2");
  });
  frame(5, [this] { sceneEntry({&hitfunk}); });
  frame(6, [this, wireBack] {
    sceneEntry({});
    wireBack("vback_btns", "vbackfuns", "bg4");
    wireBack("hhk", "hhkfuns", "bg6");
  });
  frame(7, [this] { sceneEntry({&hitfunkj}); });
}

void Level4::describe(rt::MemberTable& m) {
  LevelScene::describe(m);
  describeZoomSet(m, shitfunk);
  describeZoomSet(m, phitfun);
  describeZoomSet(m, hitfunk);
  describeZoomSet(m, hitfunkj);
  m.integer("ballid", ballid);
  for (int k = 1; k <= kBats; ++k)
    m.boolean("batRun" + std::to_string(k), batRun_[static_cast<std::size_t>(k)]);
}

rt::ClipPtr Level4::scene(std::string_view path) const {
  rt::ClipPtr pic = baseImage();
  return pic ? pic->findPath(path) : nullptr;
}

void Level4::freefunction1() {
  if (fr[8]) return;
  fr[8] = true;
  removeItem(5);
}

bool Level4::countBatRun(int bat) {
  if (bat < 1 || bat > kBats || batRun_[static_cast<std::size_t>(bat)]) return false;
  batRun_[static_cast<std::size_t>(bat)] = true;
  ++ballid;
  return ballid == 3;
}

}  // namespace level4
