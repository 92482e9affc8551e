// The inventory strip: pages and their buttons, closing gaps, a full strip, counted pickups.
#include "fixture.hpp"

namespace fw_test {
namespace {

std::string num(double v) { return rt::formatNumber(v); }
double homeX(int k) { return 150 + (k - 1) * 110; }

// Page p with n held items: both buttons, every slot and held object where the page puts it,
// and only the objects of the page shown tappable.
void expectPage(Framework& g, int n, int p, double fwdDisabledAlpha, double backDisabledAlpha) {
  SCOPED_TRACE("items " + std::to_string(n) + ", page " + std::to_string(p));
  EXPECT_EQ(g.get("@bgClip.scount1"), std::to_string(p));
  bool fwd = p <= 2 && n >= 5 * p + 6;
  EXPECT_EQ(g.get("bgClip.nhit visible"), fwd ? "false" : "true");
  EXPECT_EQ(g.get("bgClip.next_inv alpha"), num(fwd ? 1 : fwdDisabledAlpha));
  EXPECT_EQ(g.get("bgClip.phit visible"), p > 0 ? "false" : "true");
  EXPECT_EQ(g.get("bgClip.prev_inv alpha"), num(p > 0 ? 1 : backDisabledAlpha));
  auto strip = g.level().storagedevice();
  for (int k = 1; k <= 30; ++k) {
    bool parked = k <= 5 * p;
    double x = parked ? 0.45 : homeX(k - 5 * p), y = parked ? -428.6 : 10;
    auto slot = strip->find("pos" + std::to_string(k));
    EXPECT_EQ(slot->x, x) << "slot " << k;
    EXPECT_EQ(slot->y, y) << "slot " << k;
    if (k > n) continue;
    // Items 11.. fill the strip in order, so slot k holds item 10 + k.
    auto obj = strip->find("stobj" + std::to_string(10 + k));
    EXPECT_EQ(obj->x, x) << "object of slot " << k;
    EXPECT_EQ(obj->y, y) << "object of slot " << k;
    // Those of the page shown can be tapped; the last one parked and the first one beyond the
    // window cannot.
    bool shown = k > 5 * p && k <= 5 * p + 5;
    if (shown || k == 5 * p || k == 5 * p + 6) {
      EXPECT_EQ(g.get("bgClip.storagedevice.stobj" + std::to_string(10 + k) + " tappable"),
                shown ? "true" : "false")
          << "object of slot " << k;
    }
  }
}

TEST_F(Framework, PageButtonsForEveryCountOnEveryReachablePage) {
  // Items 11 to 26 have no panel and no pickup: they stand for whatever a level hands over.
  for (int n = 0; n <= 16; ++n) {
    start();
    giveRange(11, 10 + n);
    std::string ids;
    for (int k = 1; k <= n; ++k) ids += (k > 1 ? " " : "") + std::to_string(10 + k);
    EXPECT_EQ(run("inventory"), ids);
    // Before any change the start leaves both buttons at 0.58; the first item dims them to 0.5.
    expectPage(*this, n, 0, n == 0 ? 0.58 : 0.5, 0.58);
    int p = 0;
    while (get("bgClip.next_inv tappable") == "true") {
      run("tap bgClip.next_inv");
      ++p;
      expectPage(*this, n, p, p == 1 ? 0.5 : 0.58, 0.58);
    }
    EXPECT_EQ(p, std::min(n >= 6 ? 1 + (n >= 11) + (n >= 16) : 0, 3));
    while (p > 0) {
      run("tap bgClip.prev_inv");
      --p;
      expectPage(*this, n, p, 0.5, 0.5);
    }
    EXPECT_EQ(reply("tap bgClip.prev_inv"), "error covered by cont_mc.#1.phit");
    if (HasFailure()) return;
  }
}

TEST_F(Framework, PickupsWhileALaterPageIsShownFollowTheRule) {
  giveRange(11, 16);
  run("tap bgClip.next_inv");
  expectPage(*this, 6, 1, 0.5, 0.58);
  giveRange(17, 20);  // ten items: slot 11 still empty
  EXPECT_EQ(get("bgClip.nhit visible"), "true");
  give({21});  // slot 11 taken while page 1 is shown
  expectPage(*this, 11, 1, 0.5, 0.58);
}

TEST_F(Framework, AnItemAddedWhileItsSlotIsParkedStaysOutOfViewUntilTurnedBack) {
  giveRange(11, 16);
  run("tap bgClip.next_inv");
  level().removeItem(11);
  level().removeItem(12);
  give({27});
  EXPECT_EQ(run("inventory"), "13 14 15 16 27");
  EXPECT_EQ(get("bgClip.storagedevice.stobj27 x") + " " + get("bgClip.storagedevice.stobj27 y"), "0.45 -428.6");
  run("tap bgClip.prev_inv");
  EXPECT_EQ(get("bgClip.storagedevice.stobj27 x"), num(homeX(5)));
  EXPECT_EQ(get("bgClip.storagedevice.stobj27 tappable"), "true");
}

TEST_F(Framework, BackFromPageTwoWithFewItemsThenPickupsEnableForwardAtSlotEleven) {
  giveRange(11, 21);
  run("tap bgClip.next_inv\ntap bgClip.next_inv");
  for (int id = 11; id <= 16; ++id) level().removeItem(id);
  run("tap bgClip.prev_inv");
  EXPECT_EQ(get("@bgClip.scount1") + get("bgClip.nhit visible"), "1true");
  for (int id = 22; id <= 26; ++id) {
    give({id});
    EXPECT_EQ(get("bgClip.nhit visible"), "true") << id;
  }
  give({27});  // slot 11
  EXPECT_EQ(get("bgClip.nhit visible") + " " + get("bgClip.next_inv alpha"), "false 1");
}

TEST_F(Framework, PageTurnsPastEitherEndDoNothing) {
  level().moveprev_inv();
  EXPECT_EQ(get("@bgClip.scount1"), "0");
  giveRange(11, 26);
  for (int i = 0; i < 8; ++i) level().movenext_inv();
  EXPECT_EQ(get("@bgClip.scount1"), "5");
  EXPECT_EQ(get("bgClip.storagedevice.pos30 x"), num(homeX(5)));
}

struct RemovalCase {
  int held;
  int slot;  // the slot whose item leaves
};
void PrintTo(const RemovalCase& c, std::ostream* os) {
  *os << "slot " << c.slot << " of " << c.held << " held";
}

class Removal : public Framework, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, ItemsBehindTheGapMoveDownAndTheForwardButtonFollows) {
  auto c = GetParam();
  giveRange(11, 10 + c.held);
  ASSERT_TRUE(level().removeItem(10 + c.slot));
  std::string ids;
  for (int k = 1; k <= c.held; ++k)
    if (k != c.slot) ids += (ids.empty() ? "" : " ") + std::to_string(10 + k);
  EXPECT_EQ(run("inventory"), ids);
  EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(10 + c.slot) + " visible"), "false");
  for (int k = 1; k < c.held; ++k) {
    int id = level().slotObject(k);
    EXPECT_EQ(level().refid(id), k);
    EXPECT_EQ(get("bgClip.storagedevice.stobj" + std::to_string(id) + " x"), num(homeX(k)));
  }
  EXPECT_EQ(level().slotFree(c.held), 0);
  bool fwd = c.held - 1 >= 6;
  EXPECT_EQ(get("bgClip.nhit visible"), fwd ? "false" : "true");
  EXPECT_EQ(get("bgClip.next_inv alpha"), fwd ? "1" : "0.5");
  EXPECT_EQ(get("@bgClip.fix"), "true");
}

std::vector<RemovalCase> removalCases() {
  std::vector<RemovalCase> out{{1, 1}};
  for (int held : {6, 7, 11})
    for (int slot = 1; slot <= held; ++slot) out.push_back({held, slot});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Strip, Removal, ::testing::ValuesIn(removalCases()), [](const auto& i) {
  return "held" + std::to_string(i.param.held) + "slot" + std::to_string(i.param.slot);
});

TEST_F(Framework, AStaleSlotNumberNeverEmptiesAnotherItemsSlot) {
  give({11, 12, 13});
  ASSERT_TRUE(level().removeItem(11));
  EXPECT_EQ(level().refid(11), 1) << "the removed item keeps its old slot number";
  EXPECT_EQ(level().slotObject(1), 12);
  EXPECT_FALSE(level().removeItem(11));
  EXPECT_EQ(run("inventory"), "12 13");
  EXPECT_EQ(get("bgClip.storagedevice.stobj12 visible"), "true");
}

TEST_F(Framework, PickupIntoAFullStripHidesThePickupAndAddsNothing) {
  for (int id = 1; id <= 31; ++id)
    if (id != 3) give({id});
  EXPECT_EQ(level().getfreespace(), framework::LevelScene::kNoSlot);
  std::string before = run("inventory");
  run("tap bgClip.baseImage.thing3");
  EXPECT_EQ(get("bgClip.baseImage.thing3 visible"), "false");
  EXPECT_EQ(get("@bgClip.th3"), "true");
  EXPECT_EQ(run("inventory"), before);
  EXPECT_FALSE(level().held(3));
  EXPECT_FALSE(level().removeItem(3)) << "an item that was never placed has no slot to empty";
  EXPECT_EQ(run("inventory"), before);
}

TEST_F(Framework, PickupHidesSetsItsFlagRunsTheLevelsEffectsAndFillsTheFirstSlot) {
  run("tap bgClip.baseImage.thing7\ntap bgClip.baseImage.thing3");
  EXPECT_EQ(run("inventory"), "7 3");
  EXPECT_EQ(get("@bgClip.th7"), "true");
  EXPECT_EQ(get("@bgClip.open6"), "true") << "the level's own effect of pickup 7";
  EXPECT_EQ(level().pickups, (std::vector<int>{7, 3}));
  EXPECT_EQ(get("bgClip.storagedevice.stobj3 x"), num(homeX(2)));
  EXPECT_EQ(get("bgClip.storagedevice.stobj3 tappable"), "true");
  // A second hand-over of a held item does not give it a second slot.
  give({3});
  EXPECT_EQ(run("inventory"), "7 3");
  // Back on the scene, the taken pickup stays hidden.
  run("set @bgClip.open7 true");
  level().goScene("bg2");
  level().goScene("bg1");
  EXPECT_EQ(get("bgClip.baseImage.thing3 visible"), "false");
  EXPECT_EQ(get("bgClip.baseImage.thing4 visible"), "true");
}

TEST_F(Framework, CountedPickupAddsItsObjectOnceAndCountsThePieces) {
  give({11});
  struct Step {
    const char* piece;
    const char* text;
    const char* full;
  } steps[] = {{"thing21", "1", "false"}, {"thing20", "2", "false"}, {"thing22", "3", "true"}};
  for (const auto& st : steps) {
    run(std::string("tap bgClip.baseImage.") + st.piece);
    EXPECT_EQ(get(std::string("bgClip.baseImage.") + st.piece + " visible"), "false");
    EXPECT_EQ(get("bgClip.storagedevice.stobj8.txt1 text"), st.text);
    EXPECT_EQ(get("@bgClip.gvarr"), st.full);
    EXPECT_EQ(run("inventory"), "11 8");
  }
  EXPECT_EQ(get("@bgClip.gcout"), "3");
  EXPECT_EQ(get("@bgClip.g20") + get("@bgClip.g21") + get("@bgClip.g22"), "truetruetrue");
  EXPECT_EQ(get("@bgClip.th20"), "false") << "a piece sets no taken flag";
  // Spending the counted item down to nothing removes it.
  for (int i = 3; i >= 1; --i) {
    run("tap bgClip.storagedevice.stobj8\ntap bgClip.baseImage.hitstobj1");
    EXPECT_EQ(get("bgClip.storagedevice.stobj8.txt1 text"), std::to_string(i - 1));
  }
  EXPECT_EQ(run("inventory"), "11");
  // The scene rebuilt from the flags keeps the taken pieces hidden.
  level().goScene("bg3");
  level().goScene("bg1");
  EXPECT_EQ(get("bgClip.baseImage.thing20 visible"), "false");
}

TEST_F(Framework, ParkedAndUnheldObjectsAreNeitherShownNorTappable) {
  EXPECT_EQ(get("bgClip.storagedevice.stobj31 tappable"), "false");
  EXPECT_EQ(get("bgClip.storagedevice.stobj31 visible"), "true");
  auto strip = level().storagedevice();
  ASSERT_TRUE(strip->clipRect.has_value());
  EXPECT_EQ(strip->clipRect->x, 150);
  EXPECT_EQ(strip->clipRect->w, 540);
  // Selecting an object that is not in the strip does nothing.
  downOn(strip->find("stobj31"), &framework::LevelScene::selectfun);
  EXPECT_EQ(get("@bgClip.dummy"), "none");
  EXPECT_FALSE(strip->find("stobj31")->glow.has_value());
}

}  // namespace
}  // namespace fw_test
