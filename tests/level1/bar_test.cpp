// Level 1's inventory bar: gaps closed after each removal, the two pages and their buttons.
#include "tests/level1/fixture.hpp"

namespace l1test {

namespace {
// Enabled means full alpha and no blocker over the button. A false answer only says that at least
// one of the two does not hold.
bool forwardEnabled(Level& t) {
  return t.get("bgClip.nextInv alpha") == "1" && t.get("bgClip.nhit visible") == "false";
}
bool backEnabled(Level& t) {
  return t.get("bgClip.prevInv alpha") == "1" && t.get("bgClip.phit visible") == "false";
}
}  // namespace

// Slot and object point at each other: pos1 holds objId 4 and obj4 holds refId 1. The object
// stands at its slot's place at once, while the fade takes until 1000 ms.
TEST_F(Level, PickupsFillTheSlotsInOrderAndFadeIn) {
  EXPECT_FALSE(forwardEnabled(*this));
  EXPECT_FALSE(backEnabled(*this));
  go("zs18");
  ok("tap bgClip.thing4");
  EXPECT_TRUE(level().temp[4]);
  ok("expect bgClip.thing4 visible false");
  ok("expect bgClip.inventory.obj4 x " + get("bgClip.inventory.pos1 x"));
  ok("wait 1000");
  ok("expect bgClip.inventory.obj4 alpha 1");
  EXPECT_EQ(get("@bgClip.inventory.pos1.objId"), "4");
  EXPECT_EQ(get("@bgClip.inventory.obj4.refId"), "1");
}

// Removing the item of each slot with six held, on page 0 and on page 1.
TEST_F(Level, EachRemovalClosesItsGapAndSetsThePageButtons) {
  // The ids differ from the slot numbers from the second slot on, so mixing up the two cannot
  // pass.
  const int held[] = {1, 3, 4, 6, 8, 11};
  for (int page : {0, 1}) {
    for (int slot = 1; slot <= 6; ++slot) {
      SCOPED_TRACE("page " + std::to_string(page) + " slot " + std::to_string(slot));
      restart();
      for (int id : held) give(id);
      EXPECT_TRUE(forwardEnabled(*this)) << "the sixth item enables the forward button";
      if (page == 1) ok("tap bgClip.nextInv");
      level().removeItem(held[slot - 1]);
      // The held ids in order without the removed one: for slot 2 this gives "1 4 6 8 11".
      std::string want;
      for (int id : held)
        if (id != held[slot - 1]) want += (want.empty() ? "" : " ") + std::to_string(id);
      EXPECT_EQ(run("inventory"), "ok " + want);
      for (int k = 1; k <= 5; ++k) {
        auto sl = level().slot(k);
        auto obj = level().object(sl->objId);
        // After the gap closes, the five items left must fill slots 1 to 5, each linked to its
        // slot and standing exactly on it.
        EXPECT_EQ(obj->refId, k);
        EXPECT_EQ(obj->x, sl->x);
        EXPECT_EQ(obj->y, sl->y);
      }
      // A free value of 0 marks the slot as empty again.
      EXPECT_EQ(level().slot(6)->free, 0);
      EXPECT_FALSE(forwardEnabled(*this));
      // Five items fit on one page, so there is no way forward. Yet a removal on page 1 does not
      // turn the page back, so the back button must stay usable there.
      EXPECT_EQ(backEnabled(*this), page == 1);
      if (page == 1) {
        ok("tap bgClip.prevInv");
        EXPECT_FALSE(forwardEnabled(*this));
        EXPECT_FALSE(backEnabled(*this));
        for (int k = 1; k <= 5; ++k)
          ok("expect bgClip.inventory.obj" + std::to_string(level().slot(k)->objId) +
             " tappable true");
      }
    }
  }
}

TEST_F(Level, PagesShowFiveSlotsAndAPickupLandsWhereItsSlotStands) {
  for (int id : {1, 3, 4, 6, 8}) give(id);
  EXPECT_FALSE(forwardEnabled(*this)) << "five items: no next page";
  give(11);
  // Taken on page 0, before the strip moves, as the two places that slots 6 and 7 must reach on
  // page 1.
  std::string home1 = get("bgClip.inventory.pos1 x"), home2 = get("bgClip.inventory.pos2 x");
  ok("tap bgClip.nextInv");
  ok("expect bgClip.inventory.obj11 x " + home1);
  ok("expect bgClip.inventory.obj11 tappable true");
  ok("expect bgClip.inventory.obj1 tappable false");
  ok("expect bgClip.inventory.pos1 x 0.45");
  ok("expect bgClip.inventory.pos1 y -428.6");
  EXPECT_TRUE(backEnabled(*this));
  EXPECT_FALSE(forwardEnabled(*this));
  // With five slots to a page, slot 7 is place 7 - 5 = 2 of page 1. The pickup must land there and
  // not at its place on page 0.
  give(2);  // slot 7, at the second visible place
  ok("expect bgClip.inventory.obj2 x " + home2);
  ok("wait 1000");
  ok("expect bgClip.inventory.obj2 tappable true");
  ok("tap bgClip.prevInv");
  EXPECT_TRUE(forwardEnabled(*this));
  ok("expect bgClip.inventory.obj2 tappable false");
  ok("expect bgClip.inventory.obj1 tappable true");
  EXPECT_EQ(get("@bgClip.scount1"), "0");
}

// Object 3 is in slot 2, hence pos2. Selecting object 1 sets d[2] as a side effect, and choosing
// another object does not undo it.
TEST_F(Level, SelectionGlowsTheObjectAndItsSlotAndTheKnifeSetsD2) {
  give(1);
  give(3);
  select(3);
  EXPECT_EQ(get("bgClip.inventory.obj3 glow"), "0xFFFFFF 1 5 5 4 4");
  EXPECT_EQ(get("bgClip.inventory.pos2 glow"), "0xFFFFFF 1 7 7 5 5");
  EXPECT_EQ(get("@bgClip.dummy.id"), "3");
  EXPECT_FALSE(level().d[2]);
  select(1);
  EXPECT_EQ(get("bgClip.inventory.obj3 glow"), "none");
  EXPECT_EQ(get("bgClip.inventory.pos2 glow"), "none");
  EXPECT_TRUE(level().d[2]);
  select(3);
  EXPECT_TRUE(level().d[2]) << "only the next entry of bg5 clears it";
  go("bg5");
  EXPECT_FALSE(level().d[2]);
}

TEST_F(Level, TakingTheEyeSendsTheMummyOnOnce) {
  go("zs10");
  ok("tap bgClip.thing10");
  ok("expect bgClip.mummyy frame 2");
  EXPECT_TRUE(level().d[20]);
  // Put back by hand, so that a second run of the step at the next pickup would show as frame 2.
  level().child("mummyy")->gotoAndStop(1);
  give(4);
  ok("expect bgClip.mummyy frame 1");
}

TEST_F(Level, AFullBarOnlyHidesThePickup) {
  // Ten items leave no free slot. The pickup then still counts as taken in temp, but its object
  // gets no slot, so refId stays 0 and the inventory does not list it.
  for (int id = 1; id <= 10; ++id) give(id);
  go("zs22");
  ok("tap bgClip.thing11");
  EXPECT_TRUE(level().temp[11]);
  EXPECT_EQ(get("@bgClip.inventory.obj11.refId"), "0");
  EXPECT_EQ(run("inventory"), "ok 1 2 3 4 5 6 7 8 9 10");
}

}  // namespace l1test
