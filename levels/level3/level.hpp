#pragma once
// The level object of level 3: a start frame and eight scenes "bg1" to "bg8", seven zoom sets,
// 42 items with 38 use rules, seven detail panels, the six-slot shelf and the counted item 42.
#include "framework/level_scene.hpp"

namespace level3 {

class Level3 : public framework::LevelScene {
 public:
  Level3();
  void construct() override;
  void describe(rt::MemberTable& m) override;

  // The frame each shelf slot's figure shows (1: empty), slots 1 to 6.
  std::array<int, 7> kk{0, 1, 1, 1, 1, 1, 1};

  // Zoom sets of bg1, bg2, bg3, bg4, bg5, bg7 and bg8.
  framework::ZoomSet shitfunk, phitfun, vhitfun, hitfunk, vhitfuns, hitfunkm, hitfunkj;

  // Scripted zoom-outs that scene clips, rules and boards start.
  void backfunction1() { zoomOut(shitfunk); }
  void backfunction() { zoomOut(hitfunk); }
  void backfunctionm1() { zoomOut(hitfunkm); }
  void backfunctionj1() { zoomOut(hitfunkj); }
  // bg6's end: on to bg7, unless the level has left bg6 meanwhile.
  void delay();

  // Items 2, 1 and 3 leave the strip when their boards are solved, once each.
  void freefun1() { freeOnce(4, 2); }
  void freefun2() { freeOnce(5, 1); }
  void freefun3() { freeOnce(6, 3); }

  // The shelf and the sockets complete when all their targets are used.
  void successf();
  void successf1();

 private:
  void makeZoomSets();
  void makeRules();       // rules.cpp
  void makePanelRules();  // rules.cpp
  void freeOnce(int guard, int item);
  rt::ClipPtr scene(std::string_view path) const;  // a clip of the scene picture, or nullptr
};

// The shelf's figure frame for each figure item 21 to 26.
int figureFrame(int item);

}  // namespace level3
