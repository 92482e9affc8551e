// Every place rebuilds itself from the flags on entry.
#include "tests/level1/fixture.hpp"

namespace l1test {

namespace {

// One table row. The flags are set while the level stands on another place, then `label` is
// entered, then the checks run. An empty `flags` list tests the place as a new level shows it.
struct Restore {
  const char* label;
  // Member names as the console knows them, put after "set @bgClip." and set in the order listed.
  // A `temp` flag is the one that `give` raises for an item, so "temp5" stands for item 5 already
  // taken.
  std::vector<const char*> flags;   // "d13", "temp5": set before entering
  // Each is put after "expect bgClip.", so "switch1 frame 2" becomes "expect bgClip.switch1 frame
  // 2".
  std::vector<const char*> checks;  // console checks below bgClip after the entry
};

// Rows that share a label walk one place through its states. For bg1's spider, no flags give alpha
// 0, `d8` gives alpha 1, and `d8` with `temp5` gives alpha 0 again because the item has been
// taken. A new flag that changes how a place looks needs rows for both sides of it.
const std::vector<Restore>& restores() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<Restore> table = {
      {"bg1",
       {},
       {"switch1 frame 1", "crow1 frame 1", "crow2 frame 1", "bat frame 1", "lock frame 1",
        "spider alpha 0", "web.spider visible true"}},
      {"bg1", {"d13"}, {"switch1 frame 2", "scareCrow frame 2"}},
      {"bg1", {"d15"}, {"crow1 frame 2", "crow2 frame 2", "nextBtn visible false"}},
      {"bg1",
       {"d15", "d16", "d17"},
       {"crow1 frame 4", "crow2 frame 4", "nextBtn visible true", "crow2.fea visible true"}},
      {"bg1",
       {"d17", "temp11"},
       {"crow2 frame 4", "crow2.fea visible false", "crow2.featherHit tappable true"}},
      {"bg1", {"d18"}, {"bat frame 4", "bat.thing12 visible true"}},
      {"bg1", {"d18", "temp12"}, {"bat.thing12 visible false"}},
      {"bg1", {"d35"}, {"lock frame 6", "lock.frankenstein tappable true"}},
      {"bg1", {"d8"}, {"spider alpha 1", "web.spider visible false"}},
      {"bg1", {"d8", "temp5"}, {"spider alpha 0"}},
      {"bg2", {}, {"knife visible true", "magician frame 1", "magicSkeleton frame 1"}},
      {"bg2",
       {"temp1", "d11"},
       {"knife visible false", "magician frame 4", "magician.bandage visible true"}},
      {"bg2", {"d11", "temp7"}, {"magician.bandage visible false"}},
      {"bg2", {"d22"}, {"magicSkeleton frame 3", "magicSkeleton.cloth tappable true"}},
      {"bg2",
       {"d22", "d40"},
       {"magicSkeleton frame 4", "magicSkeleton.handHit1 tappable true",
        "magicSkeleton.thing13 visible true"}},
      {"bg2", {"d22", "d40", "temp13"}, {"magicSkeleton.thing13 visible false"}},
      {"bg3",
       {},
       {"spider alpha 0", "potion alpha 0", "keyy alpha 0", "keyStand alpha 0", "beerow frame 1",
        "wand visible true"}},
      {"bg3",
       {"temp8", "temp3", "temp4"},
       {"tail2 visible false", "wand visible false", "fireWood visible false"}},
      {"bg3", {"d10"}, {"beerow frame 2", "beerow.potion visible true"}},
      {"bg3", {"d10", "temp9"}, {"beerow.potion visible false"}},
      {"bg3",
       {"d24", "d26", "d28"},
       {"spider alpha 1", "tail alpha 1", "eye alpha 1", "hand alpha 0"}},
      {"bg3",
       {"d30", "d32", "d34"},
       {"hand alpha 1", "feather alpha 1", "potion alpha 1", "spider alpha 0"}},
      {"bg3", {"d38"}, {"keyy alpha 1", "keyStand alpha 1"}},
      {"bg3", {"d38", "temp14"}, {"keyy alpha 0", "keyStand alpha 1"}},
      {"bg4", {}, {"mummy frame 1", "vampire frame 1", "bg4_hit1 visible true"}},
      {"bg4", {"d14"}, {"mummy frame 3", "mummy.mummyHit tappable true"}},
      {"bg4", {"d14", "temp10"}, {"mummy frame 5", "mummy.mummyHit tappable true"}},
      {"bg4",
       {"d19"},
       {"vampire frame 3", "bg4_hit1 visible false", "vampire.puzlHit2 tappable true"}},
      {"bg5", {}, {"thing6 visible true", "balloon1 frame 1"}},
      {"bg5",
       {"temp6", "d4", "d6"},
       {"thing6 visible false", "balloon1 frame 4", "balloon2 frame 1", "balloon3 frame 4"}},
      {"zs1", {"temp1"}, {"thing1 visible false"}},
      {"zs2",
       {},
       {"clownBox frame 1", "dartBoardHit visible true", "dartBoard.thing2 tappable false"}},
      {"zs2", {"d2"}, {"clownBox frame 2", "clownBox.clownHand tappable true"}},
      {"zs2",
       {"d3"},
       {"clownBox frame 1", "dartBoardHit visible false", "dartBoard.thing2 tappable true"}},
      {"zs2", {"d3", "temp2"}, {"dartBoard.thing2 visible false"}},
      {"zs3", {"d5"}, {"balloon1 frame 1", "balloon2 frame 4"}},
      {"zs6", {}, {"beerow frame 1", "puzHit1 tappable true"}},
      {"zs6", {"d10"}, {"beerow frame 2", "beerow.thing9 tappable true"}},
      {"zs6", {"d10", "temp9"}, {"beerow.thing9 visible false"}},
      {"zs7", {"temp3"}, {"thing3 visible false"}},
      {"zs8", {"d11"}, {"magician frame 4", "magician.thing7 tappable true"}},
      {"zs8", {"d11", "temp7"}, {"magician.thing7 visible false"}},
      {"zs9", {"temp10"}, {"mummyz frame 4"}},
      {"zs10", {"temp10"}, {"mummyy frame 2", "thing10 visible false"}},
      {"zs11", {"d13", "d8"}, {"switch1 frame 2", "scareCrow frame 2", "spider visible false"}},
      {"zs12", {"d18"}, {"bat frame 4", "bat.thing12 tappable true"}},
      {"zs12", {"d18", "temp12"}, {"bat.thing12 visible false"}},
      {"zs13", {"d19"}, {"vampire frame 2"}},
      {"zs14", {"d19"}, {"vampire frame 2"}},
      {"zs17", {"d22"}, {"magicSkeleton frame 3"}},
      {"zs17", {"d22", "d40"}, {"magicSkeleton frame 4", "magicSkeleton.thing13 tappable true"}},
      {"zs17", {"d22", "d40", "temp13"}, {"magicSkeleton.thing13 visible false"}},
      {"zs18", {"temp4"}, {"thing4 visible false"}},
      {"zs19", {"d8", "d13"}, {"spiderWeb.spider visible false", "scareCrow frame 2"}},
      {"zs20", {}, {"thing5 visible false"}},
      {"zs20", {"d8"}, {"thing5 tappable true"}},
      {"zs20", {"d8", "temp5"}, {"thing5 visible false"}},
      {"zs22", {"temp11"}, {"thing11 visible false"}},
      {"zs23", {"temp8"}, {"thing8 visible false"}},
      {"zs24", {"d38"}, {"pot frame 21", "bck_btn visible true", "pot.thing14 tappable true"}},
      {"zs24", {"d38", "temp14"}, {"pot frame 21", "pot.thing14 visible false"}},
      {"zs25", {"d35"}, {"lock frame 7", "bck_btn visible true"}},
      {"zs26", {"temp6"}, {"thing6 visible false"}},
  };
  return table;
}

}  // namespace

// Rows are independent of each other: each gets its own level object and sets its flags directly
// instead of playing up to them, so a row may use a combination without the steps that lead to it.
TEST_F(Level, EveryPlaceRestoresItselfFromTheFlags) {
  for (const auto& r : restores()) {
    // Names the row in a failure message, for example "bg1 d15 d16 d17", since many rows share a
    // label.
    std::string what = std::string(r.label);
    for (const char* f : r.flags) what += std::string(" ") + f;
    SCOPED_TRACE(what);
    // Flags are never cleared here, so without a new level object those of one row would leak into
    // the next.
    restart();
    // `restart` ends on bg1. Moving away first means that the bg1 rows, too, make a real entry
    // after their flags are set.
    go("zs21");
    for (const char* f : r.flags) ok(std::string("set @bgClip.") + f + " true");
    // `go` runs what is already due but lets no time pass, so the checks see the place as entry
    // leaves it. With `d15` alone the crows are still on frame 2 and `nextBtn` is hidden, before
    // their delayed steps move on.
    go(r.label);
    for (const char* c : r.checks) ok(std::string("expect bgClip.") + c);
  }
}

// Entering bg2 for the first time after the symbol board plays the skeleton's waking.
TEST_F(Level, TheSkeletonWakesOnTheFirstEntryOfBg2AfterTheSymbolBoard) {
  // Set by hand in place of solving the board. `d22` is still false, which is what makes the
  // coming entry the first one.
  level().d[21] = true;
  go("bg2");
  // Raised by the entry itself, not at the end of the animation, so leaving bg2 early cannot lose
  // it.
  EXPECT_TRUE(level().d[22]);
  ok("expect bgClip.magicSkeleton frame 3");
  // The waking is sampled at three moments: frame 3 on entry, frame 2 after 100 ms and frame 3
  // again after 400 ms.
  ok("wait 100");
  ok("expect bgClip.magicSkeleton frame 2");
  ok("wait 300");
  ok("expect bgClip.magicSkeleton frame 3");
  // On the second entry `d22` is already set, so the skeleton is restored on frame 3 straight
  // away, as in the `d22` row of the table.
  go("bg3");
  go("bg2");
  ok("expect bgClip.magicSkeleton frame 3");
  ok("wait 500");
  ok("expect bgClip.magicSkeleton frame 3");
}

}  // namespace l1test
