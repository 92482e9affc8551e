// Text in its box: wrapped before it is shrunk, never drawn outside, set sharp at the size it
// shows; every script on the same baseline; each font file opened once whatever the sizes.
#include "platform/sdl/text.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "loc/tables.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/screenshot.hpp"

using namespace platform;

namespace {

class Doc : public rt::Clip {};

// A stage with one caption on a black shape of w x h at (100, 100), shown at `scale`.
struct CaptionStage {
  std::unique_ptr<rt::Runtime> rt;
  CaptionStage(const std::string& caption, double size, double w, double h, double scale) {
    auto lib = std::make_shared<rt::Library>();
    nlohmann::json doc = {
        {"document", "D"},
        {"symbols",
         {{{"name", "D"},
           {"class", "Doc"},
           {"children",
            {{{"name", "c"}, {"symbol", "C"}, {"x", 100}, {"y", 100}, {"scale", scale}}}}},
          {{"name", "C"},
           {"shape",
            {{"kind", "rect"},
             {"box", {0, 0, w, h}},
             {"fill", "#000000"},
             {"caption", caption},
             {"captionSize", size}}}}}}};
    lib->load("t.json", doc.dump());
    auto reg = std::make_shared<rt::Registry>();
    reg->add("Doc", [] { return std::make_shared<Doc>(); });
    lib->link(reg->names());
    rt = std::make_unique<rt::Runtime>(lib, reg, rt::Services{});
    rt->startDocument();
  }
};

bool lit(SDL_Surface* s, int x, int y) {
  Uint32 p = 0;
  std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              sizeof p);
  Uint8 r, g, b;
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return r > 60 || g > 60 || b > 60;
}

struct Ink {
  int inside = 0, outside = 0;
  int top = -1, bottom = -1;  // rows of the topmost and lowest lit pixel
};

Ink inkOf(SDL_Surface* s, const SDL_Rect& box) {
  Ink ink;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      if (!lit(s, x, y)) continue;
      bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
      ++(in ? ink.inside : ink.outside);
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
    }
  SDL_UnlockSurface(s);
  return ink;
}

}  // namespace

// The captions that used to run past their boxes, and two scripts that wrap differently: Arabic
// at its spaces, Japanese between any two characters.
TEST(TextLayout, CaptionsWrapBeforeTheyShrinkAndStayInTheirBox) {
  struct Case {
    const char* text;
    double size, w, h;
    bool wraps;    // fits at its own size on more than one line
    bool shrinks;  // needs a smaller size even wrapped
  };
  const Case cases[] = {
      {"tap: open the compartment", 18, 230, 80, true, false},
      {"take: vampire's treat", 14, 120, 70, true, false},
      {"vampire's treat", 12, 70, 70, true, false},
      {"balloon 3: popped", 14, 110, 140, true, false},
      {"take: 8 watering can", 18, 170, 90, true, false},
      {"المزيد من الألعاب الممتعة", 24, 220, 90, true, false},
      {"ゲームをもっと遊びましょう", 24, 220, 90, true, false},
      // One long word can only be set smaller.
      {"Weiterspielengehen", 30, 120, 60, false, true},
      // Too many lines for the height: wrapped and shrunk.
      {"the press: a nut is loose and the fuse has popped out of its socket", 30, 200, 60, true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (double scale : {1.0, 2.5}) {
      SCOPED_TRACE("scale " + std::to_string(scale));
      CaptionStage stage(c.text, c.size, c.w, c.h, scale);
      Offscreen shot(1147, 659);
      ASSERT_TRUE(shot.ok()) << SDL_GetError();
      int bw = static_cast<int>(c.w * scale), bh = static_cast<int>(c.h * scale);
      // Set at the size it shows on screen.
      int px = static_cast<int>(std::lround(c.size * scale));
      TextLayout l = shot.renderer().text().layout(c.text, px, false, bw, bh);
      EXPECT_TRUE(l.fits);
      EXPECT_LE(l.width, bw);
      EXPECT_LE(l.height, bh);
      EXPECT_EQ(l.lines.size() > 1, c.wraps);
      EXPECT_EQ(l.size < px, c.shrinks) << l.size << " of " << px;

      shot.draw(*stage.rt);
      SDL_Rect box{100, 100, bw, bh};
      if (box.x + box.w > 1147 || box.y + box.h > 659)
        continue;  // the zoomed box runs off the picture
      Ink ink = inkOf(shot.surface(), box);
      EXPECT_GT(ink.inside, 20);
      EXPECT_EQ(ink.outside, 0) << "ink outside the box";
    }
  }
}

// Scripts set in different fonts share one line: a Devanagari word stands on the baseline a Latin
// word stands on, in the same box.
TEST(TextLayout, HindiStandsOnTheLatinBaseline) {
  auto bottomOf = [](const char* text, double size) {
    CaptionStage stage(text, size, 400, 120, 1);
    Offscreen shot(1147, 659);
    shot.draw(*stage.rt);
    return inkOf(shot.surface(), SDL_Rect{100, 100, 400, 120}).bottom;
  };
  // Letters that sit on the baseline with nothing below it.
  for (double size : {20.0, 34.0, 60.0}) {
    SCOPED_TRACE(size);
    int latin = bottomOf("Ham", size);
    EXPECT_NEAR(bottomOf("\u092E\u0928", size), latin, 2) << "Devanagari";  // मन
    EXPECT_NEAR(bottomOf("\u05DE\u05DD", size), latin, 2) << "Hebrew";      // מם
  }
}

// A font file is opened once, whatever sizes and weights its texts are set at; a missing
// character opens only a font that has it.
TEST(TextFonts, EachFaceOpensOncePerFileAtEverySize) {
  Offscreen shot(64, 64);
  ASSERT_TRUE(shot.ok());
  TextCache& text = shot.renderer().text();
  ASSERT_TRUE(text.ready());
  auto drawAll = [&](int size) {
    for (int i = 1; i <= loc::kTableCount; ++i) {
      std::string_view table = loc::table(i);
      std::string sample(table.substr(0, std::min<std::size_t>(table.size(), 120)));
      for (bool bold : {false, true}) text.get(sample, size, bold, 'c', 300, 100);
    }
  };
  drawAll(20);
  int faces = text.facesOpened();
  EXPECT_GE(faces, 5);   // Latin, Arabic, Hebrew, Devanagari, the CJK collection...
  EXPECT_LE(faces, 16);  // ...each once a weight, never once a size
  for (int size : {9, 27, 120}) drawAll(size);
  EXPECT_EQ(text.facesOpened(), faces);

  Offscreen fresh(64, 64);
  TextCache& t2 = fresh.renderer().text();
  EXPECT_EQ(t2.missingGlyphs("Play"), 0);
  EXPECT_EQ(t2.facesOpened(), 1);
  // An arrow that the Latin face may lack: at most the one font that has it joins.
  EXPECT_EQ(t2.missingGlyphs("\u2192"), 0);
  EXPECT_LE(t2.facesOpened(), 2);
}
