#pragma once
// The level object of level 2: four scenes "bg1" to "bg4", three zoom sets, 21 items and their
// 24 use rules, five detail panels, its share of the vase game and its pickup effects.
#include "framework/level_scene.hpp"

namespace level2 {

class Level2 : public framework::LevelScene {
 public:
  Level2();
  void construct() override;
  void describe(rt::MemberTable& m) override;

  // The scripted zoom-out of scene bg2's set; it also settles a vase game turn that did not win.
  void pbackfunction1();
  // At the win of the vase game: items 6, 7 and 8 leave the strip, once.
  void freefunction1();

  int sidf = 0;   // counted turns of the vase game; 1 to 4 is also the vase that turn opened
  int coind = 0;  // coins put into the coin slot

  framework::ZoomSet phitfun, vhitfun, hitfunk;  // scenes bg2, bg3, bg4

 protected:
  void pickupEffects(int n) override;

 private:
  void makeRules();       // rules.cpp
  void makePanelRules();  // rules.cpp
  // "Hide item N's object; the spot plays on; set useM; remove item N after the last of its
  // three spots": the rules of item 14 on targets 13, 14 and 18.
  void item14On(const char* spot, int target);
  void feedVase(int vase);                         // item 8 on an open vase
  rt::ClipPtr scene(std::string_view path) const;  // a clip of the scene picture, or nullptr
  void vaseTo(int vase, int frame);
};

}  // namespace level2
