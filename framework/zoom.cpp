// Zoom sets: a tap on a hit area scales the scene picture onto it; the back button, or a scene
// clip by script, zooms out again.
#include "framework/level_scene.hpp"
#include "framework/names.hpp"

namespace framework {

// Gives the position and size that put `point` in the middle of a w by h view once the picture is
// scaled by s. With w 800, s 2 and point x 300, x is 400 - 600 = -200, so the point lands at 300 *
// 2 - 200 = 400. Without a point it is the unscaled picture at the origin.
LevelScene::Target LevelScene::centerOn(const rt::Clip& clip, std::optional<Point> point, double s,
                                        double w, double h) {
  rt::Rect b = clip.localBounds();
  if (!point) return {0, 0, b.w, b.h};
  return {w / 2 - point->x * s, h / 2 - point->y * s, b.w * s, b.h * s};
}

// The handlers keep a plain pointer to `set`, so the set must stay at its address for as long as
// they can fire.
void LevelScene::wireZoomSet(ZoomSet& set) {
  ZoomSet* z = &set;
  if (set.resetZoomedOnEntry) set.zoomed = false;
  if (auto back = find(set.backButton)) {
    // At rest the button only serves to leave for the previous scene; a set without one shows it
    // after a zoom.
    back->visible = !set.previousScene.empty();
    back->on(rt::EventType::MouseDown, rt::ListenerKey(this, set.name + ":back"),
             [this, z](rt::Event&) { zoomBack(*z); });
  } else {
    runtime().error("no back button '" + set.backButton + "' in " + path() + " (frame " +
                    std::to_string(currentFrame()) + ")");
  }
  for (int n = 1; n <= set.hits; ++n) {
    rt::ClipPtr hit = find("hit" + std::to_string(n));
    if (!hit) {
      runtime().error("no hit area hit" + std::to_string(n) + " in " + path() + " (frame " +
                      std::to_string(currentFrame()) + ")");
      continue;
    }
    hit->buttonMode = true;
    hit->mouseEnabled = true;
    hit->mouseChildren = true;
    hit->on(rt::EventType::MouseDown, rt::ListenerKey(this, set.name),
            [this, z](rt::Event& e) { zoomIn(*z, e); });
  }
}

// The frame alone is not enough: a frame left and entered again can hold another baseImage, which
// a late callback must not touch.
bool LevelScene::stillOn(const SceneMark& m) const {
  return currentFrame() == m.frame && find("baseImage") == m.picture;
}

void LevelScene::zoomIn(ZoomSet& set, rt::Event& e) {
  rt::ClipPtr hit = e.currentTarget;
  auto n = numberAfter(hit ? hit->name() : "", "hit", 1, set.hits);
  if (!n) return ignored("zoom onto '" + (hit ? hit->name() : std::string()) + "'");
  double factor = 0;
  if (set.factorFor) {
    factor = set.factorFor(*n);
  } else if (static_cast<std::size_t>(*n) <= set.factors.size()) {
    factor = set.factors[static_cast<std::size_t>(*n - 1)];
  }
  // Written as a negation so that NaN is refused along with zero and negatives. A factor list
  // shorter than the hit count also ends here, as factor is then still 0.
  if (!(factor > 0)) return ignored("hit area " + std::to_string(*n) + " of " + set.name + " has no zoom factor");
  rt::ClipPtr pic = child("baseImage");

  set.index = *n;
  // zoomBack reads this to choose between zooming out and leaving for the previous scene.
  if (!set.previousScene.empty()) set.zoomed = true;
  if (!set.backStaysShown) setShown(set.backButton, false);
  if (set.onZoomIn) set.onZoomIn(*n);
  set.factor = factor;
  setShown("stop_mc", true);
  Target t = centerOn(*pic, Point{hit->x, hit->y}, factor);
  runtime().tween(pic, 1, {{rt::Prop::X, t.x}, {rt::Prop::Y, t.y}, {rt::Prop::ScaleX, factor}, {rt::Prop::ScaleY, factor}});
  for (int k = 1; k <= set.hits; ++k) setShown("hit" + std::to_string(k), false);
  ZoomSet* z = &set;
  // The handle is kept so that zoomBack can cancel the timer; otherwise the back button could
  // reappear during the zoom-out.
  set.timeout = after(1000, [this, z, mark = sceneMark(), index = *n] {
    setShown("stop_mc", false);
    // A scene left meanwhile (a passage that shows no blocker) keeps its own buttons.
    if (!stillOn(mark)) return;
    setShown(z->backButton, true);
    if (z->onShown) z->onShown(index);
  });
}

// One button does two jobs: in a set with a previous scene it leaves when nothing is zoomed, and
// otherwise it zooms out. beforeBack runs in both cases.
void LevelScene::zoomBack(ZoomSet& set) {
  if (set.beforeBack) set.beforeBack();
  if (!set.previousScene.empty() && !set.zoomed) return goScene(set.previousScene);
  runtime().clear(set.timeout);
  setShown(set.backButton, false);
  ZoomSet* z = &set;
  runtime().tween(child("baseImage"), 0.5,
                  {{rt::Prop::X, 0}, {rt::Prop::Y, 0}, {rt::Prop::ScaleX, sx}, {rt::Prop::ScaleY, sy}},
                  [self = self(), this, z, mark = sceneMark()] { zoomBackDone(*z, mark); });
}

void LevelScene::zoomOut(ZoomSet& set, ZoomOutStyle style) {
  if (style.hideBack) setShown(set.backButton, false);
  setShown("stop_mc", true);
  ZoomSet* z = &set;
  runtime().tween(child("baseImage"), 0.5,
                  {{rt::Prop::X, 0}, {rt::Prop::Y, 0}, {rt::Prop::ScaleX, sx}, {rt::Prop::ScaleY, sy}},
                  [self = self(), this, z, mark = sceneMark(), style = std::move(style)] {
                    // atEnd may itself change the scene, which is why zoomBackDone tests the mark
                    // again.
                    if (style.atEnd && stillOn(mark)) style.atEnd();
                    if (!style.keepStop) setShown("stop_mc", false);
                    zoomBackDone(*z, mark);
                  });
}

// The zoomed flag is cleared even if the scene was left, so the set does not come back believing
// it is zoomed. restoreHits runs last and can therefore undo the showing of single hit areas.
void LevelScene::zoomBackDone(ZoomSet& set, const SceneMark& mark) {
  if (!set.previousScene.empty()) set.zoomed = false;
  if (!stillOn(mark)) return;
  if (!set.previousScene.empty()) setShown(set.backButton, true);
  for (int k = 1; k <= set.hits; ++k) setShown("hit" + std::to_string(k), true);
  if (set.restoreHits) set.restoreHits();
}

}  // namespace framework
