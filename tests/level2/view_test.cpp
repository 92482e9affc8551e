// What a player reads: on the two crowded overviews, bg2 and bg4, without zooming, every hit area
// is an outline whose caption is large enough as shown and touches no other caption that can be
// read there; the hit areas that the curtain's rule shows over its zoomed picture leave that
// picture's own line clear; and the panels show each stage of what they hold.
#include <string>
#include <vector>

#include "harness.hpp"
#include "runtime/clip.hpp"
#include "runtime/symbols.hpp"

namespace l2test {
namespace {

// Smaller captions belong to the small pictures a hit area looks at; they are read zoomed.
constexpr double kReadable = 12;

struct Caption {
  std::string path;
  std::string text;
  rt::Rect box;  // on the stage
  double size;   // as shown
  bool inHitArea;
};

rt::Rect onStage(const rt::Clip& c, const rt::Rect& r) {
  rt::Rect s;
  double x1 = 0, y1 = 0;
  c.localToStage(r.x, r.y, s.x, s.y);
  c.localToStage(r.x + r.w, r.y + r.h, x1, y1);
  s.w = x1 - s.x;
  s.h = y1 - s.y;
  return s;
}

const rt::Rect kStage{0, 0, 1147, 659};

// The captions of every shown clip below `c`.
void collect(const rt::Clip& c, const rt::Clip& level, bool inHit, std::vector<Caption>& out) {
  if (!c.visible) return;
  inHit = inHit || (c.parent().get() == &level && c.name().rfind("hit", 0) == 0);
  if (const rt::Symbol* sym = c.symbol()) {
    const rt::Shape& sh = sym->shapeAt(c.currentFrame());
    if (!sh.caption.empty() && !sh.box.empty()) {
      rt::Rect box = onStage(c, sh.box);
      out.push_back({c.path(), sh.caption, box, sh.captionSize * box.h / sh.box.h, inHit});
    }
  }
  for (const auto& k : c.children()) collect(*k, level, inHit, out);
}

struct Level2View : Level2Game {
  // Those that fall on the stage: the closed panels and the objects not held wait off it.
  std::vector<Caption> captions() {
    std::vector<Caption> all, out;
    collect(level(), level(), false, all);
    for (const Caption& c : all)
      if (c.box.overlaps(kStage)) out.push_back(c);
    return out;
  }
  std::vector<rt::ClipPtr> shownHits() {
    std::vector<rt::ClipPtr> hits;
    for (int n = 1; n <= 17; ++n)
      if (auto h = level().find("hit" + std::to_string(n)); h && h->visibleOnStage())
        hits.push_back(h);
    return hits;
  }
};

TEST_F(Level2View, OverviewHitAreasAreOutlinesWithReadableCaptionsThatTouchNoOther) {
  struct Case {
    const char* scene;
    std::size_t hits;
  };
  for (const Case& c : {Case{"bg2", 10}, Case{"bg4", 17}}) {
    SCOPED_TRACE(c.scene);
    restart();
    level().use[7] = true;  // the curtain open: bg2 shows all ten
    enter(c.scene);
    auto hits = shownHits();
    ASSERT_EQ(hits.size(), c.hits);
    for (const auto& h : hits) {
      const rt::Shape& sh = h->symbol()->shapeAt(h->currentFrame());
      EXPECT_LE(sh.fillAlpha, 0.1) << h->name() << " hides what it looks at";
      EXPECT_GT(sh.lineWidth, 0) << h->name() << " has no outline";
    }
    std::vector<Caption> readable;
    for (const Caption& k : captions())
      if (k.size >= kReadable) readable.push_back(k);
    std::size_t hitCaptions = 0;
    for (const Caption& k : readable) hitCaptions += k.inHitArea;
    EXPECT_EQ(hitCaptions, c.hits) << "a hit area's caption is too small to read unzoomed";
    for (std::size_t i = 0; i < readable.size(); ++i)
      for (std::size_t j = i + 1; j < readable.size(); ++j)
        EXPECT_FALSE(readable[i].box.overlaps(readable[j].box))
            << readable[i].text << " (" << readable[i].path << ") and " << readable[j].text << " ("
            << readable[j].path << ")";
  }
}

TEST_F(Level2View, TheHitAreasShownOverTheZoomedCurtainLeaveItsLineClear) {
  give({9});
  enter("bg2");
  zoom(6);
  run("tap bgClip.storagedevice.stobj9\ntap bgClip.baseImage.place7.hitstobj7");
  run("until bgClip.baseImage.place7 frame 56 2000");
  std::vector<Caption> curtain;
  for (const Caption& k : captions())
    if (k.path.find("place7") != std::string::npos && k.size >= kReadable) curtain.push_back(k);
  ASSERT_FALSE(curtain.empty());
  auto hits = shownHits();
  ASSERT_EQ(hits.size(), 3u);  // the booth, the box and the peephole
  for (const auto& h : hits)
    for (const Caption& k : curtain)
      EXPECT_FALSE(h->stageBounds().overlaps(k.box)) << h->name() << " covers " << k.text;
}

// A panel's content keeps its stage for the whole level, so its line must change with it: a line
// that stayed on its first frame would still call an opened item shut.
TEST_F(Level2View, EachPanelsLineFollowsItsStage) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("panel " + std::to_string(n));
    rt::ClipPtr content = level().child("panel" + std::to_string(n) + ".objj");
    std::vector<std::vector<std::string>> stages;
    for (int k = 1; k <= content->totalFrames(); ++k) {
      content->gotoAndStop(k);
      // The content's own line: its children without an instance name, which no code moves.
      std::vector<Caption> shown;
      for (const auto& kid : content->children())
        if (kid->name().empty()) collect(*kid, level(), false, shown);
      std::vector<std::string> texts;
      for (const Caption& c : shown) texts.push_back(c.text);
      EXPECT_FALSE(texts.empty()) << "stage " << k;
      for (const auto& earlier : stages) EXPECT_NE(texts, earlier) << "stage " << k;
      stages.push_back(texts);
    }
  }
}

}  // namespace
}  // namespace l2test
