// Selection, use rules and detail panels.
#include "fixture.hpp"

namespace fw_test {
namespace {

// Reads the glow of a clip in the strip, object or slot, as the console prints it; a clip without
// one reads "none".
std::string glowOf(Framework& g, const std::string& clip) { return g.get("bgClip.storagedevice." + clip + " glow"); }
const char* kGlow = "0xFFFFFF 1 5 5 4 4";
// Slots glow with other numbers than objects do, so a mix-up of the two shows in a comparison.
const char* kGlow1 = "0xFFFFFF 1 7 7 5 5";

// Items take slots in the order given, not by id: 11 stands at pos1 and 12 at pos2, which is why
// tapping stobj12 must light pos2. Moving the selection has to clear both glows of the old pair
// before the new pair counts as right.
TEST_F(Framework, SelectionGlowsTheObjectAndItsSlotAndMovesOnTheNextTap) {
  give({11, 12});
  run("tap bgClip.storagedevice.stobj12");
  EXPECT_EQ(get("@bgClip.dummy"), "cont_mc.#1.storagedevice.stobj12");
  EXPECT_EQ(get("@bgClip.num"), "12");
  EXPECT_EQ(glowOf(*this, "stobj12") + "|" + glowOf(*this, "pos2"), std::string(kGlow) + "|" + kGlow1);
  run("tap bgClip.storagedevice.stobj11");
  EXPECT_EQ(glowOf(*this, "stobj12") + glowOf(*this, "pos2"), "nonenone");
  EXPECT_EQ(glowOf(*this, "stobj11") + "|" + glowOf(*this, "pos1"), std::string(kGlow) + "|" + kGlow1);
  // A second tap on the selected object must leave it selected; it does not act as a deselect.
  run("tap bgClip.storagedevice.stobj11");
  EXPECT_EQ(get("@bgClip.num") + " " + glowOf(*this, "stobj11"), std::string("11 ") + kGlow) << "no toggle";
}

// One use of an item on a drop target: the state before it, the tap, and what must hold
// afterwards.
struct RuleCase {
  const char* name;
  const char* setup;    // console lines before the use
  int item;             // 0: nothing selected
  const char* target;   // path below bgClip
  // Space-separated names. Only listed members are checked, so an empty string does not prove that
  // no flag was set.
  const char* flags;    // members that must read true afterwards ("" for none)
  const char* inventory;
  const char* calls;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << "item " << c.item << " on " << c.target;
}

class Rules : public Framework, public ::testing::WithParamInterface<RuleCase> {};

// Every case ends with the selection and its glow gone, whether a rule ran, missed or had nothing
// to work with. Only the flags, the inventory and the outgoing calls differ.
TEST_P(Rules, HitMissAndNoSelection) {
  auto c = GetParam();
  give({3, 4, 5, 11});
  run(c.setup);
  // Reading the calls also empties the record, so what the start and the setup lines caused does
  // not count towards the case.
  calls();
  if (c.item) run("tap bgClip.storagedevice.stobj" + std::to_string(c.item));
  run(std::string("tap bgClip.") + c.target);
  std::istringstream flags(c.flags);
  for (std::string f; flags >> f;) EXPECT_EQ(get("@bgClip." + f), "true") << f;
  EXPECT_EQ(run("inventory"), c.inventory);
  EXPECT_EQ(calls(), c.calls);
  EXPECT_EQ(get("@bgClip.dummy"), "none") << "every use ends with nothing selected";
  for (int id : {3, 4, 5, 11}) EXPECT_EQ(glowOf(*this, "stobj" + std::to_string(id)), "none");
}

// Item 4 on target 1 does nothing until open1 is true, then sets use2 and stays held. Target 2
// takes item 4 or 5 and counts: after 5 alone everything is still held, but with 4 used in the
// setup, 5 is the second use, so fix turns true and 5 leaves, giving "3 4 11".
INSTANTIATE_TEST_SUITE_P(
    Use, Rules,
    ::testing::Values(
        RuleCase{"hit", "", 3, "baseImage.hitstobj1", "use1 fix", "4 5 11", "interAdFun"},
        RuleCase{"miss", "", 3, "baseImage.hitstobj2", "", "3 4 5 11", ""},
        RuleCase{"noSelection", "", 0, "baseImage.hitstobj1", "", "3 4 5 11", ""},
        RuleCase{"conditionUnmet", "", 4, "baseImage.hitstobj1", "", "3 4 5 11", ""},
        RuleCase{"conditionMet", "set @bgClip.open1 true", 4, "baseImage.hitstobj1", "use2", "3 4 5 11", ""},
        RuleCase{"anyOfSeveralItems", "", 5, "baseImage.hitstobj2", "", "3 4 5 11", ""},
        RuleCase{"countedUses", "tap bgClip.storagedevice.stobj4\ntap bgClip.baseImage.hitstobj2", 5,
                 "baseImage.hitstobj2", "fix", "3 4 11", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// Using item 4 on target 2 hides its clip without taking it out of the inventory. One use is not
// enough for fix, which stays false.
TEST_F(Framework, HidingAnObjectKeepsItsSlot) {
  give({4});
  run("tap bgClip.storagedevice.stobj4\ntap bgClip.baseImage.hitstobj2");
  EXPECT_EQ(get("bgClip.storagedevice.stobj4 visible"), "false");
  EXPECT_EQ(run("inventory"), "4");
  EXPECT_EQ(get("@bgClip.fix"), "false");
}

// This differs from a miss on a numbered target, which clears the selection: with no number to
// read, the tap ends before any use begins.
TEST_F(Framework, ADropTargetWhoseNameHasNoNumberIsIgnoredAndKeepsTheSelection) {
  give({3});
  run("tap bgClip.storagedevice.stobj3\ntap bgClip.baseImage.hitstobjx");
  EXPECT_EQ(get("@bgClip.num") + " " + get("@bgClip.dummy"), "3 cont_mc.#1.storagedevice.stobj3");
  EXPECT_EQ(run("inventory"), "3");
}

TEST_F(Framework, AFaultInARulesEffectIsReportedAndTheSelectionStillClears) {
  give({3});
  // The faulty rule goes in front, so it throws before the rule that sets use1 gets its turn. That
  // makes the check on use1 prove that the remaining rules still run.
  level().rules.insert(level().rules.begin(), {{3}, 1, {}, [this] { level().child("nothing"); }});
  run("tap bgClip.storagedevice.stobj3");
  // Finding the text at position 0 with rfind is a prefix test, so whatever follows the message in
  // the reply is free to vary.
  EXPECT_EQ(reply("tap bgClip.baseImage.hitstobj1").rfind("error runtime: no child 'nothing'", 0), 0u);
  EXPECT_EQ(get("@bgClip.use1"), "true") << "the next rule still ran";
  EXPECT_EQ(get("@bgClip.dummy"), "none");
}

// ---- detail panels ----

TEST_F(Framework, APanelOpensForItsObjectAndClosesGivingItBack) {
  // With 11 given first, object 1 stands in slot 2, hence the checks on pos2 below.
  give({11, 1, 2});
  run("tap bgClip.storagedevice.stobj1");
  // Opening uses up the selection at once: the panel flag is true and nothing is selected,
  // although the slide still has 500 ms to go.
  EXPECT_EQ(get("@bgClip.panelvar1") + get("@bgClip.dummy"), "truenone");
  EXPECT_EQ(get("bgClip.storagedevice.stobj1 visible"), "false");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible") + get("ophide visible"), "truetrue");
  EXPECT_EQ(glowOf(*this, "pos2"), kGlow1) << "the slot keeps its glow while the panel is open";
  run("wait 500");
  EXPECT_EQ(get("bgClip.panel1 x") + " " + get("bgClip.panel1 y"), "637 310");
  EXPECT_EQ(get("bgClip.baseImage.hitstobj1 tappable"), "false") << "the scene is behind the blocker";

  // Another panel's object only selects while a panel is open.
  run("tap bgClip.storagedevice.stobj2");
  EXPECT_EQ(get("@bgClip.dummy"), "cont_mc.#1.storagedevice.stobj2");
  EXPECT_EQ(get("bgClip.panel2 x"), "-1037");

  // Closing also drops the selection of object 2 made meanwhile, and its glow with it. Flags,
  // blockers and the returned object change at the click, while the panel itself needs 500 ms to
  // reach its parked place at x -1037.
  run("tap bgClip.panel1.close1");
  EXPECT_EQ(get("@bgClip.panelvar1") + get("@bgClip.dummy"), "falsenone");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible") + get("ophide visible"), "falsefalse");
  EXPECT_EQ(get("bgClip.storagedevice.stobj1 visible"), "true");
  EXPECT_EQ(glowOf(*this, "pos2") + glowOf(*this, "stobj2"), "nonenone");
  EXPECT_EQ(get("bgClip.storagedevice.stobj1.obj1 frame"), "2") << "the panel's own close step";
  run("wait 500");
  EXPECT_EQ(get("bgClip.panel1 x"), "-1037");
  EXPECT_EQ(run("inventory"), "11 1 2");
}

TEST_F(Framework, APanelRemovesItsItemOnceAtTheFirstCloseAfterItsCondition) {
  give({11, 1, 12});
  // Several rounds are run so that anything an opening adds for its close button would have piled
  // up by the last one.
  for (int i = 0; i < 3; ++i) run("tap bgClip.storagedevice.stobj1\nwait 500\ntap bgClip.panel1.close1\nwait 500");
  EXPECT_EQ(run("inventory"), "11 1 12") << "no condition yet: the object comes back each time";
  run("tap bgClip.storagedevice.stobj1\nwait 500\ntap bgClip.panel1.objj.zs\ntap bgClip.panel1.objj.thing6");
  EXPECT_EQ(run("inventory"), "11 1 12 6");
  run("tap bgClip.panel1.close1");
  EXPECT_EQ(run("inventory"), "11 12 6");
  EXPECT_EQ(get("@bgClip.fr1") + get("@bgClip.fix"), "truetrue");
  EXPECT_EQ(get("bgClip.storagedevice.stobj1 visible"), "false");
  // Item 12 was third, at 150 + 2 * 110 = 370; with item 1 gone it is second, at 150 + 110 = 260.
  EXPECT_EQ(get("bgClip.storagedevice.stobj12 x"), "260") << "the gap is closed";
  // One click after several openings ran one close action: the panel cannot be closed again.
  level().closePanel(1);
  EXPECT_EQ(run("inventory"), "11 12 6");
}

TEST_F(Framework, AnItemThatLeftWhileItsPanelWasOpenDoesNotComeBack) {
  give({1, 11});
  run("tap bgClip.storagedevice.stobj1\nwait 500");
  // The item goes while its clip is hidden by the open panel. The close step must therefore look
  // at whether the item is still held before showing it again.
  level().removeItem(1);
  run("tap bgClip.panel1.close1");
  EXPECT_EQ(get("bgClip.storagedevice.stobj1 visible"), "false");
  EXPECT_EQ(run("inventory"), "11");
}

TEST_F(Framework, ACloseClickOnAPanelStillSlidingOutLeavesTheNewlyOpenedOneAlone) {
  give({1, 2});
  run("tap bgClip.storagedevice.stobj1\nwait 500\ntap bgClip.panel1.close1\nwait 100");
  run("tap bgClip.storagedevice.stobj2\nwait 100");
  // Panel 1 is 200 ms into its way out and panel 2 100 ms into its way in. The open flag and the
  // blocker serve both panels, so a late close of panel 1 must touch neither.
  level().closePanel(1);
  EXPECT_EQ(get("@bgClip.panelvar1") + get("bgClip.panel_stop_mc visible"), "truetrue");
  // Together with the 100 ms above this completes panel 2's 500 ms slide.
  run("wait 400");
  EXPECT_EQ(get("bgClip.panel2 x"), "637");
}

TEST_F(Framework, ADropTargetInsideAnOpenPanelTakesTheSelectedItemAndRemovesAnother) {
  give({1, 2, 6, 11});
  run("tap bgClip.storagedevice.stobj1\nwait 500");
  run("tap bgClip.storagedevice.stobj6\ntap bgClip.panel1.objj.hitstobj3");
  EXPECT_EQ(get("@bgClip.use3"), "true");
  // The use takes both the selected item 6 and the unselected item 2. Item 11 moves from the
  // fourth slot to the second, x 480 to 260, while panel 1 stays open.
  EXPECT_EQ(run("inventory"), "1 11");
  EXPECT_EQ(get("bgClip.storagedevice.stobj11 x"), "260");
}

TEST_F(Framework, AConditionOnAnObjectsStateFrame) {
  level().goScene("bg2");
  // Entry leaves some steps to a zero-delay timer; this lets them run before the scene is used.
  run("wait 0");
  give({7});
  run("tap bgClip.storagedevice.stobj7\ntap bgClip.baseImage.hitstobj4");
  EXPECT_EQ(run("inventory"), "7");
  level().setStateFrame(7, 2);
  // The failed use cleared the selection, so the item has to be selected again. Only its state
  // frame differs from the first try.
  run("tap bgClip.storagedevice.stobj7\ntap bgClip.baseImage.hitstobj4");
  EXPECT_EQ(run("inventory"), "");
  EXPECT_EQ(get("@bgClip.use4"), "true");
}

}  // namespace
}  // namespace fw_test

namespace fw_test {
namespace {

// The spot zs exists under one name on both frames of objj, and each frame gives it another step.
// The taps go 1 to 2, 2 to 1 and 1 to 2; the third shows that coming back to frame 1 puts that
// frame's step in place again.
TEST_F(Framework, AStepSpotAnswersWithTheStepOfTheFrameThatWiredItLast) {
  give({1});
  run("tap bgClip.storagedevice.stobj1\nwait 500\ntap bgClip.panel1.objj.zs");
  EXPECT_EQ(get("bgClip.panel1.objj frame"), "2");
  run("tap bgClip.panel1.objj.zs");
  EXPECT_EQ(get("bgClip.panel1.objj frame"), "1");
  run("tap bgClip.panel1.objj.zs");
  EXPECT_EQ(get("bgClip.panel1.objj frame"), "2");
}

}  // namespace
}  // namespace fw_test
