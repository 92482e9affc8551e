// Level 1's seventeen use rules, each with the right item, a wrong item, no selection, its guard
// already set and on a place where it does not apply.
#include "tests/level1/fixture.hpp"

namespace l1test {

namespace {

// One use rule as both table tests read it. The accepting test taps `target` with `item` selected
// and expects `guard` and `effect`; the refusing test runs the same row with one condition spoiled
// and expects the bar, the selection and the ad count unchanged.
struct RuleCase {
  int rule;
  int item;  // 0: the bride gate, which takes any item or none
  const char* label;
  const char* target;  // path below the level
  // Index into the level's `d` flags. The tap raises it, and a rule whose guard is already up
  // refuses.
  int guard;
  // Whether the item leaves the bar. It stays for the single balloons, which share the dart, and
  // for the bride gate, which uses up nothing.
  bool removes;
  const char* effect;  // a console check after the tap (after `waitMs`)
  // Zero where the effect shows with the tap itself; otherwise slightly longer than the rule's
  // delay, such as 210 for the gate's 200 ms.
  double waitMs;
  const char* before;  // the effect's clip before the tap, for the refusals
};

// Rules 10 to 15 share the pot and the same effect, so their guards, 23 to 33 in steps of two, are
// what tells them apart. The dart rules 2 to 4 likewise share item 2.
const RuleCase kRules[] = {
    {1, 1, "zs2", "clownBox.clownHand", 1, true, "bgClip.clownBox frame 3", 0,
     "bgClip.clownBox frame 2"},
    {2, 2, "zs3", "balloon1", 4, false, "bgClip.balloon1 frame 3", 0, "bgClip.balloon1 frame 1"},
    {3, 2, "zs3", "balloon2", 5, false, "bgClip.balloon2 frame 3", 0, "bgClip.balloon2 frame 1"},
    {4, 2, "zs3", "balloon3", 6, false, "bgClip.balloon3 frame 3", 0, "bgClip.balloon3 frame 1"},
    {5, 4, "zs19", "spiderWeb", 8, true, "bgClip.spiderWeb frame 3", 0, "bgClip.spiderWeb frame 1"},
    {6, 3, "zs8", "magician", 9, true, "bgClip.magician frame 2", 0, "bgClip.magician frame 1"},
    {7, 7, "bg4", "mummy", 12, true, "bgClip.mummy frame 4", 310, "bgClip.mummy frame 1"},
    {8, 6, "zs12", "bat", 18, true, "bgClip.bat frame 2", 0, "bgClip.bat frame 1"},
    {9, 12, "zs14", "vampire", 19, true, "bgClip.vampire frame 2", 0, "bgClip.vampire frame 1"},
    {10, 5, "zs24", "pot", 23, true, "bgClip.pot frame 2", 0, "bgClip.pot frame 1"},
    {11, 8, "zs24", "pot", 25, true, "bgClip.pot frame 2", 0, "bgClip.pot frame 1"},
    {12, 10, "zs24", "pot", 27, true, "bgClip.pot frame 2", 0, "bgClip.pot frame 1"},
    {13, 13, "zs24", "pot", 29, true, "bgClip.pot frame 2", 0, "bgClip.pot frame 1"},
    {14, 11, "zs24", "pot", 31, true, "bgClip.pot frame 2", 0, "bgClip.pot frame 1"},
    {15, 9, "zs24", "pot", 33, true, "bgClip.pot frame 2", 0, "bgClip.pot frame 1"},
    {16, 14, "zs25", "lock", 35, true, "bgClip.lock frame 2", 0, "bgClip.lock frame 1"},
    {17, 0, "zs26", "brideGate", 37, false, "bgClip.brideGate frame 2", 210,
     "bgClip.brideGate frame 1"},
};

// The failure trace prints these as numbers, from 0 for `Right` to 4 for `WrongPlace`.
enum class Case { Right, WrongItem, NoSelection, GuardSet, WrongPlace };

}  // namespace

// `prepare` and `target` must be given the same case, because `WrongPlace` renames a clip that
// `target` then addresses.
class Rules : public Level {
 protected:
  // Puts the level on the rule's place with the rule's clip ready, and the item (or another) held.
  void prepare(const RuleCase& r, Case c) {
    // Rule 17 names no item, so item 6 is held as an arbitrary one.
    int item = r.item == 0 ? 6 : r.item;
    // Item 3 is the wrong item, except for rule 6, which takes item 3 and gets 4 instead.
    int other = item == 3 ? 4 : 3;
    give(c == Case::WrongItem ? other : item);
    if (r.rule == 1) level().d[2] = true;  // as if the knife was selected on bg5: the clown is out
    if (r.rule == 17) level().d[36] = true;
    // Flags are set before the place is entered, so that it restores itself from them.
    if (c == Case::GuardSet) level().d[static_cast<std::size_t>(r.guard)] = true;
    // Another clip on zs21 poses as the target. Only the last part of the path is kept:
    // "clownBox.clownHand" gives "clownHand", while "pot" has no dot, so `rfind` returns npos,
    // adding 1 wraps to 0 and the whole name remains.
    if (c == Case::WrongPlace) {
      go("zs21");
      auto corner = level().child("corner");
      corner->setName(std::string(r.target).substr(std::string(r.target).rfind('.') + 1));
      level().wireTarget(corner);
    } else {
      go(r.label);
    }
    if (c == Case::NoSelection) {
      // The item stays in the bar, so a refusal comes from the missing selection and not from a
      // missing item.
      level().dummy()->id.reset();
    } else {
      select(c == Case::WrongItem ? other : item);
    }
  }
  std::string target(const RuleCase& r, Case c) {
    if (c != Case::WrongPlace) return std::string("bgClip.") + r.target;
    return "bgClip." + std::string(r.target).substr(std::string(r.target).rfind('.') + 1);
  }
};

TEST_F(Rules, EachRuleTakesItsItemOnItsPlaceOnce) {
  for (const auto& r : kRules) {
    SCOPED_TRACE("rule " + std::to_string(r.rule));
    restart();
    prepare(r, Case::Right);
    // Counted after `prepare`, because the shell's counter carries over from row to row.
    int adsBefore = shellDoc().ads;
    ok("tap " + target(r, Case::Right));
    // Checked before the wait: the guard goes up with the tap, even where the visible effect comes
    // later.
    EXPECT_TRUE(level().d[static_cast<std::size_t>(r.guard)]);
    if (r.waitMs > 0) ok("wait " + std::to_string(r.waitMs));
    ok(std::string("expect ") + r.effect);
    std::string obj = "bgClip.inventory.obj" + std::to_string(r.item == 0 ? 6 : r.item);
    EXPECT_EQ(get(obj + " visible"), r.removes ? "false" : "true");
    // Eight rules ask for an ad. With the switch and the two boards they make the 11 that the
    // walkthrough test counts.
    bool ad = r.rule == 1 || r.rule == 4 || r.rule == 5 || r.rule == 6 || r.rule == 8 ||
              r.rule == 9 || r.rule == 16 || r.rule == 17;
    EXPECT_EQ(shellDoc().ads - adsBefore, ad ? 1 : 0);
  }
}

// Seventeen rules in four cases, less the two that rule 17 cannot fail, make 66 runs.
TEST_F(Rules, EachRuleRefusesWhatDoesNotFit) {
  for (const auto& r : kRules) {
    for (Case c : {Case::WrongItem, Case::NoSelection, Case::GuardSet, Case::WrongPlace}) {
      if (r.rule == 17 && (c == Case::WrongItem || c == Case::NoSelection))
        continue;  // any item will do
      SCOPED_TRACE("rule " + std::to_string(r.rule) + " case " +
                   std::to_string(static_cast<int>(c)));
      restart();
      prepare(r, c);
      std::string bar = run("inventory");
      auto selected = level().dummy()->id;
      ok("tap " + target(r, c));
      // Longer than the largest `waitMs`, 310, so a delayed effect of a wrongly accepted tap would
      // have shown.
      ok("wait 400");
      // With `GuardSet` the flag is up from the start and proves nothing; the bar, selection and
      // ads must show the refusal.
      if (c != Case::GuardSet) {
        EXPECT_FALSE(level().d[static_cast<std::size_t>(r.guard)]);
      }
      EXPECT_EQ(run("inventory"), bar);
      EXPECT_EQ(level().dummy()->id, selected);
      // The other two cases are left out: a set guard can restore the clip to a later frame, as
      // `d19` does with the vampire, and zs21 has the renamed clip instead.
      if (c == Case::WrongItem || c == Case::NoSelection) ok(std::string("expect ") + r.before);
      // The shell outlives `restart`, so zero here also covers the rows before this one.
      EXPECT_EQ(shellDoc().ads, 0);
    }
  }
}

TEST_F(Rules, TheBrideGateTakesAnyItemOrNoneOnceFrankensteinIsChosen) {
  for (int item : {0, 1, 14}) {
    restart();
    if (item) give(item);
    go("zs26");
    if (item) select(item);
    ok("tap bgClip.brideGate");
    EXPECT_FALSE(level().d[37]) << "without Frankenstein";
    // Raised while the gate is already on screen, so the rule must read it at the tap and not on
    // entry.
    level().d[36] = true;
    ok("tap bgClip.brideGate");
    EXPECT_TRUE(level().d[37]);
    ok("expect bgClip.bck_btn visible false");
  }
}

TEST_F(Rules, TheDartStaysThroughTwoBalloonsAndMustBeTakenUpAgain) {
  for (const char* order : {"123", "321", "213"}) {
    SCOPED_TRACE(order);
    restart();
    give(2);
    go("zs3");
    int adsBefore = shellDoc().ads;
    for (int i = 0; i < 3; ++i) {
      std::string b = std::string("balloon") + order[i];
      select(2);
      ok("tap bgClip." + b);
      EXPECT_FALSE(level().dummy()->id.has_value()) << "the dart rules clear the selected id";
      // With "123" this taps balloon 2, then 3, then the already burst 1.
      ok("tap bgClip.balloon" + std::string(1, order[(i + 1) % 3]));  // not selected: nothing
      ok("wait 310");
      ok("expect bgClip." + b + " frame 4");
      EXPECT_EQ(run("inventory"), i < 2 ? "ok 2" : "ok");
      // Looks for '3' among the balloons burst so far: "321" has it from the first round on, "213"
      // not until the last.
      bool thirdPopped = std::string(order, order + i + 1).find('3') != std::string::npos;
      EXPECT_EQ(shellDoc().ads - adsBefore, thirdPopped ? 1 : 0);
    }
    EXPECT_EQ(shellDoc().ads - adsBefore, 1) << "only the third balloon's rule asks for an ad";
    EXPECT_TRUE(level().d[7]);
  }
}

TEST_F(Rules, SwitchAsksForAnAdOnEveryTapAndReturnsToBg1Once) {
  go("zs11");
  ok("tap bgClip.switch1");
  ok("tap bgClip.switch1");
  EXPECT_EQ(shellDoc().ads, 2);
  ok("until scene bg1 400");
  // On this second visit the tap still asks for an ad, but the 400 ms that covered the first
  // return pass without leaving zs11.
  go("zs11");
  ok("tap bgClip.switch1");
  ok("wait 400");
  EXPECT_EQ(run("scene"), "ok zs11");
  EXPECT_EQ(shellDoc().ads, 3);
}

TEST_F(Rules, TheVampiresTombClosesExactly300msAfterHisTreat) {
  give(12);
  go("zs14");
  select(12);
  ok("tap bgClip.vampire");
  ok("wait 299");
  EXPECT_EQ(run("scene"), "ok zs14");
  ok("expect bgClip.vampire frame 2");
  ok("wait 1");
  EXPECT_EQ(run("scene"), "ok bg4");
  // bg4 has its own picture for `d19`: frame 3 here, where the close-up showed frame 2.
  ok("expect bgClip.vampire frame 3");
}

TEST_F(Rules, TheVampireSendsTheLevelToBg4EvenFromElsewhere) {
  give(12);
  go("zs14");
  select(12);
  ok("tap bgClip.vampire");
  // Leaves within the 300 ms; the pending step still fires and moves the level from zs13 to bg4.
  ok("tap bgClip.bck_btn");
  EXPECT_EQ(run("scene"), "ok zs13");
  ok("until scene bg4 400");
  ok("expect bgClip.vampire frame 3");
  ok("expect bgClip.bg4_hit1 visible false");
}

}  // namespace l1test
