// Hit testing, taps, over and out, listeners, drags, discarding a clip inside its own handler.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "tests/support/param_names.hpp"

using namespace testing_rt;
using rt::ClipPtr;
using rt::EventType;

namespace {

// Two buttons side by side in a panel, a cover over the right one, a clipped strip.
const char* kScene = R"(
  {"name": "Panel", "shape": {"box": [0, 0, 400, 200], "fill": "#333333"},
   "children": [
     {"name": "left", "symbol": "Btn", "x": 10, "y": 10},
     {"name": "right", "symbol": "Btn", "x": 210, "y": 10},
     {"name": "cover", "symbol": "Cover", "x": 200, "y": 0},
     {"name": "strip", "symbol": "Strip", "x": 0, "y": 150}]},
  {"name": "Btn", "shape": {"box": [0, 0, 100, 100]}, "children": [{"name": "label", "symbol": "Label", "x": 10, "y": 10}]},
  {"name": "Label", "text": {"box": [0, 0, 50, 20]}},
  {"name": "Cover", "shape": {"box": [0, 0, 200, 120], "alpha": 0.2}},
  {"name": "Strip", "clip": [0, 0, 100, 50], "children": [
     {"name": "shown", "symbol": "Small", "x": 0}, {"name": "parked", "symbol": "Small", "x": 150}]},
  {"name": "Small", "shape": {"box": [0, 0, 40, 40]}})";

// A World with one Panel on the document at the origin, so panel coordinates equal stage
// coordinates until a test moves or scales it. start() must run before create(), as it makes the
// runtime. In stage space left spans 10 to 110 both ways, its label 20 to 70 by 20 to 40, and the
// cover 200 to 400 by 0 to 120, over the whole of right.
struct Scene : World {
  ClipPtr panel;
  Scene() {
    start(kScene);
    panel = rt->create("Panel");
    panel->setName("panel");
    doc()->addChild(panel);
  }
  // Turns a hit into a path that can be compared as text, with "nothing" for a null result.
  std::string hit(double x, double y) {
    ClipPtr c = rt->hitTest(x, y);
    return c ? c->path() : "nothing";
  }
};

// The setup function changes a fresh scene before the point is tested; an empty one leaves the
// layout as built.
struct HitCase {
  const char* what;
  std::function<void(Scene&)> setup;
  double x, y;
  const char* expect;
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.what << " at (" << c.x << ", " << c.y << ")";
}

class HitTesting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTesting, TopmostVisibleInnermost) {
  Scene s;
  GetParam().setup(s);
  EXPECT_EQ(s.hit(GetParam().x, GetParam().y), GetParam().expect) << GetParam().what;
}

// At (160, 170) the parked clip lies under the point, but the strip is clipped at x = 100, so the
// hit falls through to the panel. Off the stage, x = 1150 would still be over the left button, but
// the stage is only 1147 wide. In the scaled case (50, 50) halves to (25, 25), which is on the
// label.
INSTANTIATE_TEST_SUITE_P(
    Runtime, HitTesting,
    ::testing::Values(
        HitCase{"innermost child", [](Scene&) {}, 25, 25, "panel.left.label"},
        HitCase{"the clip's own picture", [](Scene&) {}, 90, 90, "panel.left"},
        HitCase{"a cover with no listener takes the tap", [](Scene&) {}, 250, 50, "panel.cover"},
        HitCase{"a hidden cover takes nothing", [](Scene& s) { s.panel->find("cover")->visible = false; }, 250, 50,
                "panel.right"},
        HitCase{"a hidden parent hides its children", [](Scene& s) { s.panel->find("left")->visible = false; }, 25, 25,
                "panel"},
        HitCase{"children not mouse-enabled: the clip is the target",
                [](Scene& s) { s.panel->find("left")->mouseChildren = false; }, 25, 25, "panel.left"},
        HitCase{"raised to the top", [](Scene& s) { s.panel->raiseChild(s.panel->find("right")); }, 250, 50, "panel.right"},
        HitCase{"inside the clipping rectangle", [](Scene&) {}, 20, 170, "panel.strip.shown"},
        HitCase{"outside the clipping rectangle", [](Scene&) {}, 160, 170, "panel"},
        HitCase{"off the stage", [](Scene& s) { s.panel->x = 1100; }, 1150, 50, "nothing"},
        HitCase{"scaled", [](Scene& s) { s.panel->scaleX = s.panel->scaleY = 2; }, 50, 50, "panel.left.label"}),
    [](const auto& i) { return testsupport::caseName(i.param.what); });

// A click needs the same target for press and release. A shared ancestor is not enough: the panel
// contains both points of the first attempt and still hears no click.
TEST(Input, ClickNeedsDownAndUpOnTheSameClip) {
  Scene s;
  ClipPtr left = s.panel->find("left"), panel = s.panel;
  s.listen(left, EventType::Click, "left");
  s.listen(panel, EventType::Click, "panel");
  s.listen(s.rt->stage(), EventType::MouseDown, "stage");
  // (90, 90) is on the left button but outside its label, so the button itself is the target. The
  // stage hears the press because the event bubbles up.
  s.rt->pointerDown(90, 90);
  s.rt->pointerUp(300, 180);  // released on the panel: no click anywhere
  EXPECT_EQ(s.log, (std::vector<std::string>{"stage:mouseDown@left"}));
  s.log.clear();
  s.tap(90, 90);
  EXPECT_EQ(s.log, (std::vector<std::string>{"stage:mouseDown@left", "left:click@left", "panel:click@left"}));
}

// Over and out bubble, so the left button also hears those of its label. Moving from the button
// onto the label therefore gives it an out of its own, followed by an over whose target is the
// label.
TEST(Input, OverAndOutFollowTheTopmostClipOutFirst) {
  Scene s;
  ClipPtr l = s.panel->find("left")->find("label"), left = s.panel->find("left");
  s.listen(l, EventType::Over, "label");
  s.listen(l, EventType::Out, "label");
  s.listen(left, EventType::Over, "left");
  s.listen(left, EventType::Out, "left");
  s.rt->pointerMove(90, 90);
  s.rt->pointerMove(25, 25);
  s.rt->pointerMove(26, 25);  // same clip: nothing
  // This point is on the bare panel, so the label is left and nothing with a listener is entered.
  s.rt->pointerMove(300, 190);
  EXPECT_EQ(s.log, (std::vector<std::string>{"left:over@left", "left:out@left", "label:over@label", "left:over@label",
                                             "label:out@label", "left:out@label"}));
}

// A listener is identified by its owner pointer and name together, not by its function. The same
// name under a null owner is a second listener.
TEST(Input, SameListenerTwiceIsAddedOnce) {
  Scene s;
  ClipPtr left = s.panel->find("left");
  int n = 0;
  // Only the address matters; the value is never read.
  const int owner = 0;
  for (int i = 0; i < 3; ++i) left->on(EventType::MouseDown, {&owner, "hitobject"}, [&](rt::Event&) { ++n; });
  left->on(EventType::MouseDown, {nullptr, "hitobject"}, [&](rt::Event&) { n += 10; });
  // One call from the owned listener and one from the ownerless one give 1 + 10 = 11. After off()
  // only the latter remains, and the next tap adds 10 to reach 21.
  s.tap(90, 90);
  EXPECT_EQ(n, 11);
  left->off(EventType::MouseDown, {&owner, "hitobject"});
  s.tap(90, 90);
  EXPECT_EQ(n, 21);
}

TEST(Input, ClipDiscardedInsideItsOwnHandler) {
  Scene s;
  ClipPtr left = s.panel->find("left");
  std::weak_ptr<rt::Clip> weak = left;
  bool later = false;
  left->on(EventType::MouseDown, "discard", [&s](rt::Event& e) {
    e.currentTarget->removeFromParent();
    s.panel.reset();  // the last outside reference goes too
    e.currentTarget->x = 5;  // still a valid object while the event holds it
  });
  left->on(EventType::MouseDown, "second", [&](rt::Event&) { later = true; });
  // Drops the test's own pointer before the tap, so that it does not keep the clip alive through
  // the handler.
  left.reset();
  s.tap(90, 90);
  // Removing the clip does not cut the dispatch short: its second listener still hears the same
  // event.
  EXPECT_TRUE(later);
  // Lets time pass after the removal, so that an error in later frames would show up too.
  s.ms(100);
  EXPECT_FALSE(s.rt->hasErrors());
}

// The pointer is converted to the parent's space: (500 - 100) / 2 = 200 for x, while y is unscaled
// and stays 80.
TEST(Input, DragHoldsTheOriginAtThePointerInTheParentsSpace) {
  Scene s;
  s.panel->x = 100;
  s.panel->scaleX = 2;
  ClipPtr right = s.panel->find("right");
  // The pointer starts away from the clip's origin. A drag that kept this offset would end at x =
  // 260, not at 200.
  s.rt->pointerMove(400, 50);
  s.rt->startDrag(right);
  s.rt->pointerMove(500, 80);
  EXPECT_EQ(right->x, 200);
  EXPECT_EQ(right->y, 80);
  s.rt->stopDrag();
  // Would put x at 300 if the drag were still active.
  s.rt->pointerMove(700, 80);
  EXPECT_EQ(right->x, 200);
  // The dragged button now spans 200 to 300 by 80 to 180 in the panel and overlaps the cover,
  // which reaches down to 120. The left button ends at 110, short of the cover's edge at 200.
  EXPECT_TRUE(right->hitTestObject(*s.panel->find("cover")));
  EXPECT_FALSE(s.panel->find("left")->hitTestObject(*s.panel->find("cover")));
}

// During a drag, moves and the release go to the dragged clip, even where the pointer is off the
// stage and could hit nothing.
TEST(Input, ADraggedClipHearsMovesAndTheReleaseWhereverThePointerIs) {
  Scene s;
  ClipPtr right = s.panel->find("right");
  ClipPtr left = s.panel->find("left");
  std::vector<std::string> heard;
  for (const ClipPtr& c : {right, left, s.panel->find("cover")}) {
    for (EventType t : {EventType::Move, EventType::MouseUp, EventType::Click}) {
      // Records the event, its target and the clip whose listener ran, so bubbling or a wrong
      // target would show in the text.
      c->on(t, "log", [&heard, t](rt::Event& e) {
        heard.push_back(std::string(rt::eventName(t)) + " " + e.target->name() + "@" +
                        e.currentTarget->name());
      });
    }
  }
  s.rt->pointerMove(260, 60);  // under the cover, which is drawn above the right button
  // The press lands on the cover, not on the button that is dragged next, so the release on the
  // right button makes no click.
  s.rt->pointerDown(260, 60);
  s.rt->startDrag(right);
  s.rt->pointerMove(60, 60);    // over the left button
  s.rt->pointerMove(2000, 60);  // off the stage
  s.rt->pointerUp(2000, 60);
  s.rt->stopDrag();
  // With the drag over, ordinary hit testing is back. The right button is drawn above the left
  // one, so a hit on left also shows that it moved away with the pointer.
  s.rt->pointerMove(60, 60);
  auto ev = [](EventType t, const char* who) { return std::string(rt::eventName(t)) + " " + who; };
  std::vector<std::string> want = {
      ev(EventType::Move, "cover@cover"), ev(EventType::Move, "right@right"),
      ev(EventType::Move, "right@right"), ev(EventType::MouseUp, "right@right"),
      ev(EventType::Move, "left@left")};
  EXPECT_EQ(heard, want) << "no click: the release was not over the pressed clip";
}

// keyDown() returns true when a listener has called preventDefault(), and false when there is no
// listener or the listener ignores the key.
TEST(Input, KeyDefaultCanBeSuppressed) {
  Scene s;
  EXPECT_FALSE(s.rt->keyDown("back"));
  s.rt->stage()->on(EventType::KeyDown, "back", [](rt::Event& e) {
    if (e.key == "back") e.preventDefault();
  });
  EXPECT_TRUE(s.rt->keyDown("back"));
  EXPECT_FALSE(s.rt->keyDown("x"));
}

}  // namespace
