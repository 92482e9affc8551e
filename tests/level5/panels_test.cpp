// Level 5's detail panels: each panel's close before and after its condition, contents that keep
// their stage, and the cover of a scene clip's run, which no panel lifts.
#include <functional>
#include <vector>

#include "harness.hpp"

namespace l5test {
namespace {

struct Level5Panels : Level5Game {};

TEST_F(Level5Panels, EachPanelsCloseBeforeAndAfterItsCondition) {
  struct {
    int panel;
    std::vector<int> taken;  // the taken flags of its condition; empty: the item always comes back
    int once;                // its once flag
  } cases[] = {{1, {}, 0}, {2, {7}, 1}, {3, {}, 0}, {4, {10}, 2}, {5, {8, 2}, 3}, {6, {3}, 4}};
  for (auto& c : cases) {
    for (std::size_t met = 0; met <= c.taken.size(); ++met) {
      SCOPED_TRACE("panel " + std::to_string(c.panel) + ", " + std::to_string(met) +
                   " of its items taken");
      restart();
      give({25, c.panel, 11});
      for (std::size_t k = 0; k < met; ++k) level().th[c.taken[k]] = true;
      openPanel(c.panel);
      EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(c.panel) + " visible"), "false");
      EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
      EXPECT_EQ(get("ophide visible"), "true");
      closePanel(c.panel);
      EXPECT_EQ(get("bgClip.panel" + std::to_string(c.panel) + " x"), "-1037");
      EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
      EXPECT_EQ(get("@bgClip.panelvar1"), "false");
      bool removed = !c.taken.empty() && met == c.taken.size();
      EXPECT_EQ(level().held(c.panel), !removed);
      EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(c.panel) + " visible"),
                removed ? "false" : "true");
      // The gap closes: the item after it moves up.
      EXPECT_EQ(get("@bgClip.inventoryIds"),
                removed ? "25 11" : "25 " + std::to_string(c.panel) + " 11");
      if (c.once) {
        EXPECT_EQ(get("@bgClip.fr" + std::to_string(c.once)), removed ? "true" : "false");
      }
    }
  }
}

TEST_F(Level5Panels, ContentsKeepTheirStageAndPreparedItemsTheirState) {
  give({1, 24, 3});
  openPanel(1);
  run("tap bgClip.storagedevice.stobj24\ntap bgClip.panel1.hitstobj1\ntap bgClip.panel1.objj.zs1");
  EXPECT_EQ(get("bgClip.storagedevice.stobj1.obj1 frame"), "3");
  closePanel(1);
  EXPECT_TRUE(level().held(1));
  enter("bg2");
  openPanel(1);
  EXPECT_EQ(get("bgClip.panel1.objj frame"), "3");
  EXPECT_EQ(get("bgClip.panel1.hitstobj1 visible"), "false");
  run("tap bgClip.panel1.objj.zs1");
  EXPECT_EQ(get("bgClip.storagedevice.stobj1.obj1 frame"), "4");
  EXPECT_EQ(get("bgClip.panel1.objj.zs1 exists"), "false");
  closePanel(1);
  openPanel(3);
  run("tap bgClip.panel3.objj.zs1");
  closePanel(3);
  EXPECT_TRUE(level().held(3));
  EXPECT_EQ(get("bgClip.storagedevice.stobj3.obj3 frame"), "2");
}

TEST_F(Level5Panels, AnotherPanelsItemTappedWhileAPanelIsOpenIsOnlySelected) {
  give({5, 2});
  openPanel(5);
  run("tap bgClip.storagedevice.stobj2");
  EXPECT_EQ(level().selectedId(), 2);
  EXPECT_EQ(get("bgClip.panel2 x"), "-1037");
  EXPECT_EQ(get("@bgClip.panelvar1"), "true");
}

TEST_F(Level5Panels, APanelOpenedOrClosedDuringARunNeverLiftsItsCover) {
  enter("bg2");
  give({11, 6});
  zoom(5);
  run("tap bgClip.storagedevice.stobj11\ntap bgClip.baseImage.place10.hitstobj10\nwait 200");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  // Opened and closed in the middle of the cat's run: the scene stays covered.
  openPanel(6);
  closePanel(6);
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  EXPECT_EQ(get("bgClip.pback_btn tappable"), "false");
  // Opened during the run and still open at its end: the panel keeps its cover.
  openPanel(6);
  run("until bgClip.baseImage.place10 frame 50 2000");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  closePanel(6);
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  EXPECT_EQ(get("bgClip.pback_btn tappable"), "true");
}

TEST_F(Level5Panels, AChestOpenedByItsKeyShowsThePuzzleAfterItsRun) {
  give({5, 28});
  openPanel(5);
  run("tap bgClip.storagedevice.stobj28\ntap bgClip.panel5.hitstobj3");
  EXPECT_EQ(get("bgClip.panel5.hitstobj3 visible"), "false");
  EXPECT_EQ(get("bgClip.panel5.objj playing"), "true");
  // Closed during its run, the content runs on and rests at its step.
  closePanel(5);
  run("until bgClip.panel5.objj frame 20 1000");
  EXPECT_EQ(get("bgClip.storagedevice.stobj5.obj5 frame"), "5");
  openPanel(5);
  run("tap bgClip.panel5.objj.zs1");
  EXPECT_EQ(get("bgClip.panel5.objj.scsol1 exists"), "true");
}

}  // namespace
}  // namespace l5test
