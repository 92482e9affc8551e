// Level 4's use rules: every row with its item, with a wrong item and with nothing selected; then
// the rules where the order of play matters.
#include "harness.hpp"

namespace l4test {
namespace {

struct Level4Rules : Level4Game {};

// One use rule as data: the item, the way to its target, and what a successful use changes. The
// members from flags on have defaults, so a row that needs no preparation can end after removes.
struct Row {
  int item;
  const char* scene;
  int hit;  // 0: the target is tapped unzoomed
  // Path below bgClip. The plain tap in the test adds that prefix itself, while use() is given the
  // path without it. A leading "panel1" to "panel6" also decides which panel item the test hands
  // out first.
  std::string target;
  int flag;               // the use flag the rule sets (0: none)
  bool removes;           // the item leaves the strip
  // Called on the level right after the restart to stand in for rules that must have been played
  // earlier; an empty one is skipped.
  Flags flags = {};       // set before the scene is entered
  std::string prep = "";  // console lines after the zoom
};

const std::string kOpen1 = "tap bgClip.storagedevice.stobj1\nwait 500";
const std::string kOpen2 = "tap bgClip.storagedevice.stobj2\nwait 500";
// Unlike the other openers this one goes a step further: once the panel has had its 500 ms, it
// taps zs1 inside the content before hitstobj4 is tried.
const std::string kOpen3 = "tap bgClip.storagedevice.stobj3\nwait 500\ntap bgClip.panel3.objj.zs1";
const std::string kOpen6 = "tap bgClip.storagedevice.stobj6\nwait 500";
// Lets place11 run to frame 20 before hitstobj11 is tried. The test of items used twice needs the
// same wait whenever it zooms on hit area 8.
const std::string kReveal = "until bgClip.baseImage.place11 frame 20 1000";
const std::string kExitWaits = "until bgClip.baseImage.place35 frame 38 2000";

// Builds the table in two parts: the rules written out by hand, then two rows for each of the
// three bats, whose numbers follow a pattern.
std::vector<Row> rows() {
  // Where several items share one target, flags supplies the uses that come before. hitstobj41
  // takes items 21, 22, 23 and 24 for flags 41 to 44, so the row of item 24 starts with 41, 42 and
  // 43 already set, and the row of item 21 with none.
  std::vector<Row> r = {
      {25, "bg1", 0, "panel1.objj.hitstobj1", 1, true, {}, kOpen1},
      {26, "bg1", 0, "panel1.objj.hitstobj1", 2, true, {}, kOpen1},
      {31, "bg1", 0, "panel2.hitstobj3", 3, true, {}, kOpen2},
      {8, "bg1", 0, "panel3.objj.hitstobj4", 4, true, [](auto& l) { l.setStateFrame(8, 8); },
       kOpen3},
      {13, "bg1", 0, "panel6.hitstobj5", 5, true, {}, kOpen6},
      {36, "bg2", 3, "baseImage.place7.hitstobj7", 7, true},
      {14, "bg2", 4, "baseImage.place8.hitstobj8", 8, true},
      {30, "bg2", 5, "baseImage.place9.hitstobj9", 9, true},
      {16, "bg2", 6, "baseImage.place10.hitstobj10", 10, true},
      {9, "bg2", 8, "baseImage.place11.hitstobj11", 11, false, {}, kReveal},
      {12, "bg2", 7, "baseImage.place12.hitstobj12", 12, true},
      {20, "bg2", 9, "baseImage.place13.hitstobj13", 13, false},
      {20, "bg2", 10, "baseImage.place14.hitstobj14", 14, false},
      {20, "bg4", 2, "baseImage.place15.hitstobj15", 15, false},
      {20, "bg4", 2, "baseImage.place16.hitstobj16", 16, false},
      {8, "bg2", 11, "baseImage.place17.hitstobj17", 17, false},
      {8, "bg2", 12, "baseImage.place18.hitstobj18", 18, false},
      {8, "bg4", 3, "baseImage.place19.hitstobj19", 19, false},
      {8, "bg4", 3, "baseImage.place20.hitstobj20", 20, false},
      {8, "bg3", 0, "baseImage.place21.hitstobj21", 21, false},
      {8, "bg5", 0, "baseImage.place22.hitstobj22", 22, false},
      {8, "bg5", 0, "baseImage.place23.hitstobj23", 23, false},
      {15, "bg4", 1, "baseImage.place24.hitstobj24", 24, true},
      {11, "bg4", 4, "baseImage.place25.hitstobj25", 25, true},
      {18, "bg4", 5, "baseImage.place26.hitstobj26", 26, true},
      {19, "bg4", 5, "baseImage.place26.hitstobj40", 40, true, [](auto& l) { l.use[26] = true; }},
      {17, "bg4", 0, "baseImage.place27.hitstobj27", 27, true},
      {9, "bg4", 0, "baseImage.place27.hitstobj28", 28, false, [](auto& l) { l.use[27] = true; }},
      {32, "bg6", 3, "baseImage.place30.hitstobj30", 30, false},
      {32, "bg6", 11, "baseImage.place31.pla.hitstobj31", 31, false},
      {28, "bg6", 13, "baseImage.place32.hitstobj32", 32, true},
      {35, "bg5", 0, "baseImage.place33.hitstobj33", 33, true},
      {27, "bg6", 15, "baseImage.place34.hitstobj34", 34, true},
      {10, "bg5", 0, "baseImage.place35.hitstobj35", 35, true, {}, kExitWaits},
      {21, "bg3", 0, "baseImage.place41.hitstobj41", 41, true},
      {22, "bg3", 0, "baseImage.place41.hitstobj41", 42, true, [](auto& l) { l.use[41] = true; }},
      {23, "bg3", 0, "baseImage.place41.hitstobj41", 43, true,
       [](auto& l) { l.use[41] = l.use[42] = true; }},
      {24, "bg3", 0, "baseImage.place41.hitstobj41", 44, true,
       [](auto& l) { l.use[41] = l.use[42] = l.use[43] = true; }},
  };
  // Hit area of each bat, read with k - 1: bat1 is reached through 2, bat2 through 8 and bat3
  // through 12.
  const int batHits[] = {2, 8, 12};
  for (int k = 1; k <= 3; ++k) {
    std::string bat = "baseImage.bat" + std::to_string(k);
    // First use on a bat, flag 35 + k. For k = 2 this is item 34 on baseImage.bat2.hitstobj37 at
    // hit area 8, setting flag 37.
    r.push_back(
        {34, "bg6", batHits[k - 1], bat + ".hitstobj" + std::to_string(35 + k), 35 + k, false});
    // Second use on the same bat, flag 50 + k. Its prep plays the first use through the console
    // instead of setting a flag: for k = 2 it selects item 34 and taps hitstobj37, after which
    // item 29 goes on hitstobj52.
    r.push_back({29,
                 "bg6",
                 batHits[k - 1],
                 bat + ".hitstobj" + std::to_string(50 + k),
                 50 + k,
                 false,
                 {},
                 "tap bgClip.storagedevice.stobj34\ntap bgClip." + bat + ".hitstobj" +
                     std::to_string(35 + k)});
  }
  return r;
}

// Tries each target three times in one game: bare tap, wrong item, right item. The right item has
// to come last, because it sets the flag that the first two tries must leave false.
TEST_F(Level4Rules, EachRuleTakesItsItemAndNoOtherAndNothingWithoutASelection) {
  for (const Row& row : rows()) {
    SCOPED_TRACE("item " + std::to_string(row.item) + " on " + row.target);
    // A fresh game for each row, so that no flag or item of an earlier row can satisfy or block
    // this one.
    restart();
    level4::Level4& l = level();
    if (row.flags) row.flags(l);
    // The item whose panel holds the target, or the ball that arms a bat; then the item of the
    // row and a wrong one (item 33, which no rule takes).
    for (int panel : {1, 2, 3, 6})
      if (row.target.rfind("panel" + std::to_string(panel), 0) == 0) give({panel});
    // Among the rows, just those of item 29 name stobj34 in their prep. The ball must be in the
    // strip before prep runs, or there would be nothing to select.
    if (row.prep.find("stobj34") != std::string::npos) give({34});
    give({row.item, 33});
    // The conversion to std::string makes this compare text and not two pointers. Rows in bg1 skip
    // enter() and rely on restart() leaving the game there.
    if (row.scene != std::string("bg1")) enter(row.scene);
    if (row.hit) zoom(row.hit);
    if (!row.prep.empty()) run(row.prep);
    std::string flag = "@bgClip.use" + std::to_string(row.flag);
    std::string target = "tap bgClip." + row.target;

    // Has to stay ahead of the first use(), since from then on an item has been selected.
    run(target);
    EXPECT_EQ(get(flag), "false") << "nothing selected";
    use(33, row.target);
    EXPECT_EQ(get(flag), "false") << "a wrong item";
    // A refused item must not stay selected: dummy reads "none" here just as it does after the
    // accepted use below.
    EXPECT_EQ(get("@bgClip.dummy"), "none");
    // held() lists the ids separated by spaces, and no other id handed out here contains "33", so
    // a substring search is enough.
    EXPECT_NE(held().find("33"), std::string::npos);
    use(row.item, row.target);
    EXPECT_EQ(get(flag), "true");
    EXPECT_EQ(get("@bgClip.dummy"), "none");
    EXPECT_EQ(level().held(row.item), !row.removes);
  }
}

// Uses the same card on the same target twice. The state frame of item 8 is the one thing changed
// in between, so it alone accounts for the two outcomes.
TEST_F(Level4Rules, TheStampCardIsTurnedAwayAtTheExitOnlyWithoutAStamp) {
  give({8});
  enter("bg5");
  run(kExitWaits);
  use(8, "baseImage.place35.hitstobj35");
  // Turned away, place35 steps from 38 to 39 and the scene is covered until it is back at 38.
  EXPECT_EQ(get("bgClip.baseImage.place35 frame"), "39");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  run("until bgClip.baseImage.place35 frame 38 1000");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  EXPECT_EQ(held(), "8");
  level().setStateFrame(8, 2);
  use(8, "baseImage.place35.hitstobj35");
  // With state frame 2 there is no detour to 39, and the card stays in the strip this time too.
  EXPECT_EQ(get("bgClip.baseImage.place35 frame"), "38");
  EXPECT_EQ(held(), "8");
}

// Plays both orders of each pair. The item must survive the first use and leave with the second
// whichever target comes first, whereas the ad depends on the order: item 9 asks for it when flag
// 28 comes last, item 32 when flag 30 does.
TEST_F(Level4Rules, ItemsUsedTwiceLeaveWithTheSecondUseAndTheAdComesAsItsOrderSays) {
  struct {
    int item;
    std::vector<std::pair<std::string, int>> uses;  // (scene:hit:target, flag) in order
    // Whether the second use asks for the ad; after the first use none is expected in any case.
    bool ad;
  } cases[] = {
      {9,
       {{"bg2:8:baseImage.place11.hitstobj11", 11}, {"bg4:0:baseImage.place27.hitstobj28", 28}},
       true},
      {9,
       {{"bg4:0:baseImage.place27.hitstobj28", 28}, {"bg2:8:baseImage.place11.hitstobj11", 11}},
       false},
      {32,
       {{"bg6:11:baseImage.place31.pla.hitstobj31", 31},
        {"bg6:3:baseImage.place30.hitstobj30", 30}},
       true},
      {32,
       {{"bg6:3:baseImage.place30.hitstobj30", 30},
        {"bg6:11:baseImage.place31.pla.hitstobj31", 31}},
       false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " first on " + c.uses[0].first);
    restart();
    // Item 9 is taken on place27 once flag 27 is set, as its row in rows() shows.
    level().use[27] = true;
    give({c.item});
    for (std::size_t i = 0; i < c.uses.size(); ++i) {
      const std::string& u = c.uses[i].first;
      // Splits the use at its colons. The scene must be three characters long, since the hit
      // number is read from index 4. "bg6:11:baseImage.place31.pla.hitstobj31" gives scene bg6,
      // colon 6, hit 11 and the path from index 7 on.
      std::string scene = u.substr(0, 3);
      std::size_t colon = u.find(':', 4);
      int hit = std::stoi(u.substr(4, colon - 4));
      enter(scene);
      if (hit) zoom(hit);
      if (hit == 8) run(kReveal);
      // Drops the calls recorded so far, so that adAsked() below speaks of this use alone.
      calls();
      use(c.item, u.substr(colon + 1));
      bool last = i + 1 == c.uses.size();
      EXPECT_EQ(level().held(c.item), !last);
      EXPECT_EQ(adAsked(), last && c.ad);
      // Waits out what the use set going and returns to bg1, so that the second use begins with a
      // scene change and a zoom of its own.
      run("wait 5000");
      enter("bg1");
    }
  }
}

// The first half times the zoom-out: at 499 ms the set still counts as zoomed, at 500 ms no
// longer. The second half sets the zoomed flag by hand, without moving the view, and repeats one
// and the same use with the flag on and off.
TEST_F(Level4Rules, TheRelayBoxTakesTheCrankOnlyWhileBg4IsNotZoomed) {
  level().use[27] = true;
  give({9});
  enter("bg4");
  // The set stays zoomed until its zoom-out has ended.
  run("tap bgClip.hit8\nwait 1000\ntap bgClip.back_btn\nwait 499");
  EXPECT_EQ(get("@bgClip.mybackk"), "true");
  run("wait 1");
  EXPECT_EQ(get("@bgClip.mybackk"), "false");
  // The relay box lies outside every zoomed view; the flag alone refuses the crank.
  level().hitfunk.zoomed = true;
  use(9, "baseImage.place27.hitstobj28");
  EXPECT_EQ(get("@bgClip.use28"), "false");
  // A refusal costs nothing: the crank is still there for the second try.
  EXPECT_EQ(held(), "9");
  level().hitfunk.zoomed = false;
  use(9, "baseImage.place27.hitstobj28");
  EXPECT_EQ(get("@bgClip.use28"), "true");
  EXPECT_EQ(get("bgClip.baseImage.place27.bw1 playing"), "true");
}

// Each case sets the flags of the other three sockets beforehand, which makes its single use the
// last one. With last = 15, flags 13, 14 and 16 are set and the use happens in bg4.
TEST_F(Level4Rules, TheFourSocketsTakeItem20InAnyOrderAndTheLastRemovesIt) {
  struct {
    int last;
    bool ad;
  } cases[] = {{13, true}, {14, false}, {15, true}, {16, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.last);
    restart();
    for (int t = 13; t <= 16; ++t)
      if (t != c.last) level().use[t] = true;
    give({20});
    bool bg2 = c.last <= 14;
    enter(bg2 ? "bg2" : "bg4");
    // Same hit areas as in rows(): 9 for place13, 10 for place14, and 2 for both place15 and
    // place16.
    zoom(c.last == 13 ? 9 : c.last == 14 ? 10 : 2);
    calls();
    std::string place = "baseImage.place" + std::to_string(c.last);
    use(20, place + ".hitstobj" + std::to_string(c.last));
    EXPECT_EQ(held(), "");
    EXPECT_EQ(adAsked(), c.ad);
    // Runs past frame 34, where a socket that is not the last gives the item back, to show that
    // here it stays hidden.
    run("until bgClip." + place + " frame 35 2000");
    EXPECT_EQ(get("bgClip.storagedevice.stobj20 visible"), "false");
  }
}

// Counterpart to the test above: with the other sockets empty, item 20 is hidden while place13
// runs, yet remains held, and shows again at frame 34 together with the lifting of the cover.
TEST_F(Level4Rules, ASocketHidesItem20ForItsRunAndGivesItBack) {
  give({20});
  enter("bg2");
  zoom(9);
  use(20, "baseImage.place13.hitstobj13");
  EXPECT_EQ(get("bgClip.storagedevice.stobj20 visible"), "false");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "true");
  run("until bgClip.baseImage.place13 frame 34 2000");
  EXPECT_EQ(get("bgClip.storagedevice.stobj20 visible"), "true");
  EXPECT_EQ(get("bgClip.panel_stop_mc visible"), "false");
  EXPECT_EQ(held(), "20");
  run("wait 34");
  EXPECT_EQ(get("bgClip.baseImage.place13.thing22 tappable"), "true");
}

// The frame of place41 counts the bulbs: 1 while empty, 3 after items 21 and 22. Item 22 offered
// first must change neither the frame nor the strip.
TEST_F(Level4Rules, TheBulbRackWantsItsBulbsInOrder) {
  give({22, 21});
  enter("bg3");
  use(22, "baseImage.place41.hitstobj41");
  EXPECT_EQ(get("bgClip.baseImage.place41 frame"), "1");
  EXPECT_EQ(held(), "22 21");
  EXPECT_EQ(get("@bgClip.dummy"), "none");
  use(21, "baseImage.place41.hitstobj41");
  use(22, "baseImage.place41.hitstobj41");
  EXPECT_EQ(get("bgClip.baseImage.place41 frame"), "3");
  EXPECT_EQ(held(), "");
  // Leaving and coming back shows that the rack's frame is restored on entry and is not just left
  // over from the last use.
  enter("bg2");
  enter("bg3");
  EXPECT_EQ(get("bgClip.baseImage.place41 frame"), "3");
}

// Either wheel turns its own dial, d1 for item 25 and d2 for item 26, in the panel and on the
// strip's picture alike. The box stays on frame 1 until the other wheel follows, and only then is
// the ad asked for.
TEST_F(Level4Rules, TheJewelBoxOpensWithTheSecondWheelWhicheverComesFirst) {
  for (int first : {25, 26}) {
    SCOPED_TRACE(first);
    restart();
    give({1, 25, 26});
    run(kOpen1);
    // Cleared before the first wheel, so that the missing ad after it and the ad after the second
    // are both judged from here.
    calls();
    use(first, "panel1.objj.hitstobj1");
    const char* dial = first == 25 ? "d1" : "d2";
    EXPECT_EQ(get(std::string("bgClip.panel1.objj.") + dial + " frame"), "2");
    EXPECT_EQ(get(std::string("bgClip.storagedevice.stobj1.obj1.") + dial + " frame"), "2");
    EXPECT_EQ(get("bgClip.panel1.objj frame"), "1");
    EXPECT_FALSE(adAsked());
    use(first == 25 ? 26 : 25, "panel1.objj.hitstobj1");
    EXPECT_EQ(get("bgClip.panel1.objj frame"), "2");
    EXPECT_EQ(get("bgClip.storagedevice.stobj1.obj1 frame"), "2");
    EXPECT_EQ(get("bgClip.panel1.objj.thing3 tappable"), "true");
    EXPECT_TRUE(adAsked());
  }
}

}  // namespace
}  // namespace l4test
