#pragma once
// The level object of level 5: six scenes "bg1" to "bg6" and the puzzle screen "bg7", six zoom
// sets, 31 items and their 31 use rules, six detail panels, the nine dial values of the puzzle
// screen, and the end that leads to the congratulation page.
#include <string_view>
#include <vector>

#include "framework/level_scene.hpp"

namespace level5 {

class Level5 : public framework::LevelScene {
 public:
  Level5();
  void construct() override;
  void describe(rt::MemberTable& m) override;

  // Scripted zoom-outs that scene clips, rules and boards call.
  void pbackfunction1();   // bg2, leaves the back button as it is
  void pbackfunctionp1();  // bg5, opens `fdoor` at its end
  void backfunctionj1();   // bg6, starts the stone; `stop_mc` stays until the stone hides it
  void backfunctionj2();   // bg6, the boat comes
  void backfunctionj3();   // bg6, the gate opens: the level ends
  void backfunkx();        // the puzzle screen's back button
  // Items 1 and 3 leave the strip for their boards, once each.
  void freefun1();
  void freefun2();

  // Whether `fdoor` may take the player to "bg6": that scene has no way back and needs item 10,
  // so it is entered only with item 10 in the strip and not lent out to a place clip.
  bool mayRowAcross() const;

  std::vector<int> pa;  // the nine dial values of the puzzle screen, [1..9], each 1 to 4

  framework::ZoomSet shitfunk, phitfun, phitfunk, hitfunk, phitfunp, hitfunkj;

 private:
  void makeRules();       // rules.cpp
  void makePanelRules();  // rules.cpp
  // Item 31 on one of the water gate's four targets.
  void oilLock(int k);
  rt::ClipPtr scene(std::string_view path) const;  // a clip of the scene picture, or nullptr
};

}  // namespace level5
