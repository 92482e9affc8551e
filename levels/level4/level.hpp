#pragma once
// The level object of level 4: six scenes "bg1" to "bg6" walked as a chain, four zoom sets, 36
// items and their 45 use rules, seven detail panels, the bat game's count and the level end.
#include "framework/level_scene.hpp"

namespace level4 {

class Level4 : public framework::LevelScene {
 public:
  static constexpr int kBats = 3;

  Level4();
  void construct() override;
  void describe(rt::MemberTable& m) override;

  // Called by the dial board `spp2`: item 5 leaves the strip, once.
  void freefunction1();
  // A bat's run has reached its end (frame 28) or is counted on the bat's rebuild because it was
  // cut short: `ballid` is raised once per bat. Returns whether this run was the third.
  bool countBatRun(int bat);
  bool batCounted(int bat) const { return bat >= 1 && bat <= kBats && batRun_[bat]; }

  int ballid = 0;  // bat runs that have ended, over all three bats

  framework::ZoomSet shitfunk, phitfun, hitfunk, hitfunkj;  // scenes bg1, bg2, bg4, bg6

 private:
  void makeZoomSets();
  void makeRules();                                // rules.cpp
  void makePanelRules();                           // rules.cpp
  rt::ClipPtr scene(std::string_view path) const;  // a clip of the scene picture, or nullptr
  // The shared steps of the bat rules: the ball arms bat k, the tokens start its run.
  void armBat(int bat);
  void playBat(int bat);
  void socket(int target, bool ad);
  void stamp(int target);

  std::array<bool, kBats + 1> batRun_{};  // bat k's run has been counted
};

}  // namespace level4
