// Level 5's start on every scene entry, its strip, its removals of items 1 and 3, and its end on
// the congratulation page.
#include "harness.hpp"

namespace l5test {
namespace {

struct Level5Start : Level5Game {};

TEST_F(Level5Start, TheFirstEntryStartsTheTimerAndLaterEntriesLeaveStopMcToWhoeverShowedIt) {
  EXPECT_EQ(get("@bgClip.gamestart"), "true");
  EXPECT_EQ(get("bgClip.next_inv alpha"), "0.58");
  EXPECT_EQ(get("bgClip.nhit visible"), "true");
  // timeCount5 counts seconds, while wait takes milliseconds.
  run("wait 3000");
  EXPECT_EQ(get("@timeCount5"), "3");
  give({7});
  // Both covers are raised by hand, so the entry shows which one it clears: panel_stop_mc goes and
  // stop_mc stays.
  level().setShown("stop_mc", true);
  level().setShown("panel_stop_mc", true);
  enter("bg2");
  EXPECT_EQ(get("bgClip.stop_mc visible"), "true");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  EXPECT_EQ(get("ophide visible"), "false");
  EXPECT_EQ(get("@bgClip.inventoryIds"), "7");
  // 3 + 2 = 5: the entry neither reset the timer nor started a second one beside it.
  run("wait 2000");
  EXPECT_EQ(get("@timeCount5"), "5");
}

TEST_F(Level5Start, ThePageButtonsTurnOnePageAfterAnyNumberOfEntries) {
  // If every entry added its own tap handler, one tap would now turn several pages.
  for (const char* s : {"bg2", "bg1", "bg2", "bg1"}) enter(s);
  give({7, 8, 9, 11, 12, 13});
  EXPECT_EQ(get("bgClip.next_inv alpha"), "1");
  run("tap bgClip.next_inv");
  EXPECT_EQ(get("@bgClip.scount1"), "1");
  EXPECT_EQ(get("bgClip.storagedevice.stobj13 tappable"), "true");
  run("tap bgClip.prev_inv");
  EXPECT_EQ(get("@bgClip.scount1"), "0");
}

TEST_F(Level5Start, ItemsOneAndThreeLeaveForTheirBoardsOnce) {
  give({1, 7, 3});
  level().freefun1();
  EXPECT_EQ(get("@bgClip.inventoryIds"), "7 3");
  EXPECT_EQ(get("@bgClip.fr6"), "true");
  // The repeated call finds item 1 gone and must leave the rest of the strip alone.
  level().freefun1();
  EXPECT_EQ(get("@bgClip.inventoryIds"), "7 3");
  level().freefun2();
  level().freefun2();
  EXPECT_EQ(get("@bgClip.inventoryIds"), "7");
  EXPECT_EQ(get("@bgClip.fr7"), "true");
}

TEST_F(Level5Start, TheEndLeadsToTheCongratulationPageAndSavesNothing) {
  run("wait 4000");
  level().exitStep();
  EXPECT_EQ(get("options visible"), "false");
  run("wait 400");
  EXPECT_EQ(get("@gameScore5"), "1250000");
  EXPECT_EQ(get("@selectCnt"), "5");
  // With the 400 ms above this makes 3199 ms after exitStep; the page changes at 3200.
  run("wait 2799");
  EXPECT_EQ(run("screen"), "addlevel");
  run("wait 1");
  EXPECT_EQ(run("screen"), "escapepage");
  // The score and selectCnt were set in memory above, yet neither may reach the save.
  EXPECT_EQ(get("save gameScore5"), "none");
  EXPECT_EQ(get("save selectCnt"), "none");
}

}  // namespace
}  // namespace l5test
