// Level 3's scenes: its zoom sets, what each scene frame wires and restores, and the completions
// of the shelf and the sockets.
#include "levels/level3/level.hpp"

namespace level3 {

namespace {
framework::LevelConfig levelConfig() {
  framework::LevelConfig c;
  c.slot = 3;
  c.objects = 42;
  c.panels = 7;
  c.takenLimit = 42;
  c.hideStopOnEveryEntry = true;
  c.scaleOnStart = true;
  c.keepPickupWhenFull = true;
  // Item 42 is held as a count of five pieces, which the rules for targets 25 to 29 spend one at a
  // time.
  c.counted[0] = {42, 5, {42, 43, 44, 45, 46}, true};
  return c;
}

// Stores the member names a zoom set goes by; only phitfun and vhitfun pass a fourth one.
void names(framework::ZoomSet& z, const char* factor, const char* index, const char* timeout,
           const char* zoomed = "") {
  z.factorMember = factor;
  z.indexMember = index;
  z.timeoutMember = timeout;
  z.zoomedMember = zoomed;
}
}  // namespace

// Gives each figure its own frame from 2 to 7, leaving 1 for an empty slot. The shelf rule keeps
// the result in `kk`: item 21 put in slot 4 makes kk[4] 3.
int figureFrame(int item) {
  switch (item) {
    case 21:
      return 3;
    case 22:
      return 4;
    case 23:
      return 7;
    case 24:
      return 2;
    case 25:
      return 6;
    case 26:
      return 5;
    default:
      return 1;
  }
}

Level3::Level3() : LevelScene(levelConfig()) {
  makeZoomSets();
  makeRules();
  makePanelRules();
}

void Level3::makeZoomSets() {
  shitfunk.name = "shitfunk";
  shitfunk.hits = 9;
  // Reads `open` at each call, so the factor follows the game: hit 7 gives 16 until open[4] is
  // set, then 10. Numbers outside 1 to 9 give 0.
  shitfunk.factorFor = [this](int n) {
    static constexpr double f[] = {2.7, 8, 16, 16, 16, 16, 16, 8, 12};
    if (n == 7 && open[4]) return 10.0;
    return n >= 1 && n <= 9 ? f[n - 1] : 0.0;
  };
  shitfunk.backButton = "sback_btn";
  shitfunk.backStaysShown = true;
  shitfunk.onZoomIn = [this](int n) {
    if (n == 5) cl[1] = true;
  };
  // The holders of solved boards are not looked at again.
  shitfunk.restoreHits = [this] {
    if (open[1]) setShown("hit2", false);
    if (open[3]) setShown("hit9", false);
  };
  names(shitfunk, "snumm", "szhbg1", "scto");

  phitfun.name = "phitfun";
  phitfun.hits = 1;
  phitfun.factors = {3};
  phitfun.backButton = "pback_btn";
  phitfun.previousScene = "bg1";
  names(phitfun, "pnumm", "pzhbg1", "pcto", "smyback");

  vhitfun.name = "vhitfun";
  vhitfun.hits = 2;
  vhitfun.factors = {3, 4};
  vhitfun.backButton = "vback_btn";
  vhitfun.previousScene = "bg1";
  names(vhitfun, "vnumm", "vzhbg1", "vcto", "mybackr");

  hitfunk.name = "hitfunk";
  hitfunk.hits = 5;
  hitfunk.factors = {5, 8, 10, 8, 3.5};
  hitfunk.backButton = "back_btn";
  hitfunk.backStaysShown = true;
  names(hitfunk, "numm", "zhbg1", "cto");

  vhitfuns.name = "vhitfuns";
  vhitfuns.hits = 5;
  vhitfuns.factors = {2, 5, 6, 8, 5};
  vhitfuns.backButton = "vback_btns";
  names(vhitfuns, "vnumms", "vzhbgs1", "vctos");

  hitfunkm.name = "hitfunkm";
  hitfunkm.hits = 4;
  hitfunkm.factors = {7, 22, 15, 5};
  hitfunkm.backButton = "back_btnm";
  hitfunkm.backStaysShown = true;
  hitfunkm.onZoomIn = [this](int n) {
    if (n == 2) cl[2] = true;
  };
  // The fallen tent (hit 3) and its opening (hit 4) are there once item 18 has been used; the
  // tent is gone again once the door's board is solved.
  hitfunkm.restoreHits = [this] {
    if (!use[34]) {
      setShown("hit3", false);
      setShown("hit4", false);
    }
    // Tested last, so hit 3 stays hidden after the board is solved even though use[34] is set; hit
    // 4 is left as it is.
    if (open[31]) setShown("hit3", false);
  };
  names(hitfunkm, "nummm", "zhbgm1", "ctom");

  hitfunkj.name = "hitfunkj";
  hitfunkj.hits = 6;
  // Hits 2 and 3 double from 4 to 8 once cup9 has taken item 37 (use[38]) and place33 item 39
  // (use[36]).
  hitfunkj.factorFor = [this](int n) {
    switch (n) {
      case 1:
        return 8.0;
      case 2:
        return use[38] ? 8.0 : 4.0;
      case 3:
        return use[36] ? 8.0 : 4.0;
      case 4:
        return 10.0;
      case 5:
        return 5.0;
      case 6:
        return 4.0;
      default:
        return 0.0;
    }
  };
  hitfunkj.backButton = "back_btnj";
  hitfunkj.backStaysShown = true;
  hitfunkj.onZoomIn = [this](int n) {
    if (n == 4) cl[3] = true;
  };
  names(hitfunkj, "nummj", "zhbgj1", "ctoj");
}

// Frames 2 to 9 are the scenes bg1 to bg8, each entered with its own zoom set; bg6 on frame 7 has
// none and only waits.
void Level3::construct() {
  frame(1, [] {});
  frame(2, [this] {
    sceneEntry({&shitfunk});
    wirePageButtons();
    shitfunk.factor = 3;
    shitfunk.restoreHits();
  });
  frame(3, [this] {
    sceneEntry({&phitfun});
    phitfun.factor = 3;
  });
  frame(4, [this] { sceneEntry({&vhitfun}); });
  frame(5, [this] { sceneEntry({&hitfunk}); });
  frame(6, [this] { sceneEntry({&vhitfuns}); });
  frame(7, [this] { after(1500, [this] { delay(); }); });
  frame(8, [this] {
    sceneEntry({&hitfunkm});
    // Both are hidden on entry; Place31 shows hit 4 again when it reaches its frame 78.
    setShown("hit3", false);
    setShown("hit4", false);
  });
  frame(9, [this] { sceneEntry({&hitfunkj}); });
}

void Level3::describe(rt::MemberTable& m) {
  LevelScene::describe(m);
  // A zoom set added to the level has to join this list as well to be described.
  for (framework::ZoomSet* z :
       {&shitfunk, &phitfun, &vhitfun, &hitfunk, &vhitfuns, &hitfunkm, &hitfunkj})
    describeZoomSet(m, *z);
  for (int k = 1; k <= 6; ++k) m.integer("kk" + std::to_string(k), kk[static_cast<std::size_t>(k)]);
}

void Level3::delay() {
  if (currentLabel() == "bg6") goScene("bg7");
}

// Looks the clip up at the moment of the call and may return nullptr, so delayed steps must call
// it when they run and test the result.
rt::ClipPtr Level3::scene(std::string_view path) const {
  rt::ClipPtr pic = baseImage();
  return pic ? pic->findPath(path) : nullptr;
}

void Level3::freeOnce(int guard, int item) {
  if (fr[guard]) return;
  // Set before the item is tested, so the one chance is spent even if the item is not held, and a
  // later call removes nothing.
  fr[guard] = true;
  if (held(item)) removeItem(item);
}

// The shelf rule calls this after setting use[k], or the sixth figure would not count. Only the
// use flags are tested, so any figure in any slot completes the shelf.
void Level3::successf() {
  if (!use.all({1, 2, 3, 4, 5, 6})) return;
  // The shelf opens on the scene shown 300 ms later; left meanwhile, bg1 restores it from the
  // use flags on the next entry.
  after(300, [this] {
    rt::ClipPtr shelf = scene("place1");
    if (!shelf) return;
    shelf->gotoAndStop(2);
    interAdFun();
  });
}

// Called after each plug, once its flag is set: item 30 fills socket 3 and sets use[21]. Unlike in
// successf, interAdFun runs at once, whether or not the sockets are still shown 300 ms later.
void Level3::successf1() {
  if (!use.all({19, 20, 21, 22})) return;
  interAdFun();
  after(300, [this] {
    if (auto sockets = scene("place19")) sockets->gotoAndStop(2);
  });
}

}  // namespace level3
