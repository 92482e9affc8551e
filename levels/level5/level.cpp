// Level 5's scenes: what each frame wires, the zoom sets, the scripted zoom-outs and the removals
// of items 1 and 3.
#include "levels/level5/level.hpp"

namespace level5 {

namespace {
framework::LevelConfig levelConfig() {
  framework::LevelConfig c;
  c.slot = 5;
  c.objects = 31;
  c.panels = 6;
  c.takenLimit = 42;
  // After the first entry only whatever showed `stop_mc` hides it again.
  c.hideStopOnEveryEntry = false;
  c.scaleOnStart = true;
  // The last level: no further level opens, and the end shows the congratulation page.
  c.opensNextLevel = false;
  c.finalScreen = "escapepage";
  return c;
}

framework::ZoomSet zoomSet(const char* name, int hits, std::vector<double> factors,
                           const char* back, const char* previous, const char* factorM,
                           const char* indexM, const char* timeoutM, const char* zoomedM) {
  framework::ZoomSet z;
  z.name = name;
  z.hits = hits;
  z.factors = std::move(factors);
  z.backButton = back;
  z.previousScene = previous;
  // Entering a scene starts it unzoomed, whatever state it was left in.
  z.resetZoomedOnEntry = !z.previousScene.empty();
  z.factorMember = factorM;
  z.indexMember = indexM;
  z.timeoutMember = timeoutM;
  z.zoomedMember = zoomedM;
  return z;
}
}  // namespace

Level5::Level5() : LevelScene(levelConfig()), pa(10, 1) {
  shitfunk = zoomSet("shitfunk", 3, {4, 5, 5}, "sback_btn", "", "snumm", "szhbg1", "scto", "");
  phitfun = zoomSet("phitfun", 15, {6, 3, 7, 6, 6, 6, 6, 6, 6, 10, 6, 8, 3.5, 5, 10}, "pback_btn",
                    "bg1", "pnumm", "pzhbg1", "pcto", "smyback");
  // The loose board's clue, once seen, is looked at closer.
  phitfun.factorFor = [this](int n) {
    return n == 1 && cl[1] ? 10.0 : phitfun.factors[static_cast<std::size_t>(n - 1)];
  };
  phitfunk = zoomSet("phitfunk", 4, {4, 5, 6, 6}, "vback_btn", "bg2", "pknumm", "pzhbgk1", "pctok",
                     "smybackk");
  hitfunk = zoomSet("hitfunk", 2, {5, 3}, "back_btn", "bg2", "numm", "zhbg1", "cto", "mybackk");
  hitfunk.backStaysShown = true;
  phitfunp = zoomSet("phitfunp", 5, {10, 8, 5, 6, 5}, "vback_btns", "bg2", "pnummp", "pzhbgp1",
                     "pctop", "smybackp");
  hitfunkj = zoomSet("hitfunkj", 8, {8, 10, 8, 8, 8, 8, 8, 6}, "back_btnj", "", "nummj", "zhbgj1",
                     "ctoj", "");
  // Once the gate opens there is nothing to go back to from the boat.
  hitfunkj.onShown = [this](int n) {
    if (open[26] && n == 8) setShown("back_btnj", false);
  };
  makeRules();
  makePanelRules();
}

void Level5::construct() {
  // Panel 5's drop target lives with the panel, which lives with the level: wired once.
  wireDropTarget(child("panel5.hitstobj3"));
  frame(2, [this] {
    sceneEntry({&shitfunk});
    wirePageButtons();
  });
  frame(3, [this] { sceneEntry({&phitfun}); });
  frame(4, [this] { sceneEntry({&phitfunk}); });
  frame(5, [this] { sceneEntry({&hitfunk}); });
  frame(6, [this] { sceneEntry({&phitfunp}); });
  frame(7, [this] { sceneEntry({&hitfunkj}); });
  // The puzzle screen runs no start: the blockers and the scale keep their values.
  frame(8, [this] {
    stop();
    child("back_btnx")
        ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "backfunkx"),
             [this](rt::Event&) { backfunkx(); });
  });
}

void Level5::describe(rt::MemberTable& m) {
  LevelScene::describe(m);
  for (framework::ZoomSet* z : {&shitfunk, &phitfun, &phitfunk, &hitfunk, &phitfunp, &hitfunkj})
    describeZoomSet(m, *z);
  m.integers("pa", pa);
}

rt::ClipPtr Level5::scene(std::string_view path) const {
  rt::ClipPtr pic = baseImage();
  return pic ? pic->findPath(path) : nullptr;
}

// ---- scripted zoom-outs ----

void Level5::pbackfunction1() {
  framework::ZoomOutStyle s;
  s.hideBack = false;
  zoomOut(phitfun, std::move(s));
}

void Level5::pbackfunctionp1() {
  framework::ZoomOutStyle s;
  s.atEnd = [this] {
    if (auto door = scene("fdoor")) door->gotoAndPlay(2);
  };
  zoomOut(phitfunp, std::move(s));
}

void Level5::backfunctionj1() {
  if (auto stone = scene("bigstone")) stone->gotoAndPlay(2);
  framework::ZoomOutStyle s;
  s.keepStop = true;
  zoomOut(hitfunkj, std::move(s));
}

void Level5::backfunctionj2() {
  if (auto boat = scene("boat")) boat->gotoAndStop(3);
  if (auto gate = scene("place27")) gate->gotoAndStop(2);
  zoomOut(hitfunkj);
}

void Level5::backfunctionj3() {
  if (auto gate = scene("place27")) gate->gotoAndStop(4);
  zoomOut(hitfunkj);
}

void Level5::backfunkx() {
  goScene("bg5");
}

void Level5::freefun1() {
  if (fr[6]) return;
  fr[6] = true;
  removeItem(1);
}

void Level5::freefun2() {
  if (fr[7]) return;
  fr[7] = true;
  removeItem(3);
}

bool Level5::mayRowAcross() const {
  if (!held(10)) return false;
  auto obj = storagedevice()->find("stobj10");
  return obj && obj->visible;
}

}  // namespace level5
