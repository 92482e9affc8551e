// Drawing: scripts and directions of text, the 22 languages in their fonts, offscreen pictures
// for the console, the redraw digest, what out of sight costs nothing, and the music.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "console/session.hpp"
#include "loc/tables.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/sound.hpp"
#include "platform/sdl/text.hpp"

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::vector<std::string> runTexts(const std::vector<TextRun>& runs) {
  std::vector<std::string> out;
  for (const auto& r : runs) out.push_back(std::string(r.rtl ? "<" : ">") + scriptName(r.font) + ":" + r.text);
  return out;
}

// The text of `key` in a language table (the part after the key, up to a "|" or the line's end).
std::string tableText(std::string_view table, const std::string& key) {
  auto at = table.find("\n" + key);
  std::size_t start = at == std::string_view::npos ? table.find(key) : at + 1;
  if (start == std::string_view::npos) return {};
  start += key.size();
  std::size_t end = table.find_first_of("|\n", start);
  return std::string(table.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  Uint32 p = 0;
  std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, sizeof p);
  SDL_UnlockSurface(s);
  Uint8 r, g, b;
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
}

// Pixels in the box brighter than the background.
int litPixels(SDL_Surface* s, const SDL_Rect& box) {
  int lit = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      Uint32 c = pixelAt(s, x, y);
      if (((c >> 16) & 0xFF) > 128) ++lit;
    }
  return lit;
}

class Doc : public rt::Clip {};

console::GameDef fixtureGame() {
  auto lib = std::make_shared<rt::Library>();
  lib->load("r.json", R"({"document": "D", "symbols": [
    {"name": "D", "class": "Doc", "children": [
      {"name": "panel", "symbol": "P", "x": 100, "y": 100},
      {"name": "hidden", "symbol": "P", "x": 700, "y": 100, "visible": false},
      {"name": "away", "symbol": "P", "x": 400, "y": 1210},
      {"name": "t", "symbol": "T", "x": 0, "y": 400}]},
    {"name": "P", "shape": {"kind": "round", "box": [0, 0, 300, 200], "fill": "#3366cc", "caption": "door"}},
    {"name": "T", "text": {"text": "", "size": 40, "color": "#ffffff", "box": [0, 0, 1147, 120]}}]})");
  auto reg = std::make_shared<rt::Registry>();
  reg->add("Doc", [] { return std::make_shared<Doc>(); });
  lib->link(reg->names());
  return {lib, reg};
}

}  // namespace

TEST(Text, RunsStandInReadingOrder) {
  struct Case {
    const char* text;
    std::vector<std::string> runs;  // visual order, left to right
  };
  const Case cases[] = {
      {"Play", {">Latin:Play"}},
      {"Tiếng Việt", {">Latin:Tiếng Việt"}},
      {"русский 2", {">Latin:русский 2"}},
      // Vowel points ride on their letters in one right-to-left run.
      {"עִברִית", {"<Hebrew:עִברִית"}},
      // A number in a right-to-left line reads left to right, left of the word before it.
      {"שלב 12", {">Latin:12", "<Hebrew:שלב "}},
      {"المستوى 3", {">Latin:3", "<Arabic:المستوى "}},
      {"مستوى Level 2", {">Latin:Level 2", "<Arabic:مستوى "}},
      // Between a number and a word of the line's direction, punctuation takes the line's side.
      {"العربية | المستوى 3 | هل", {"<Arabic: | هل", ">Latin:3", "<Arabic:العربية | المستوى "}},
      {"(שלב)", {"<Hebrew:(שלב)"}},
      {"हिंदी", {">Devanagari:हिंदी"}},
      {"日本語のゲーム", {">Japanese:日本語のゲーム"}},
      {"中文", {">Chinese:中文"}},
      {"한국어 1", {">Korean:한국어 1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(runTexts(itemize(c.text)), c.runs) << c.text;
  EXPECT_EQ(decodeUtf8("a\xff" "b").size(), 3u);
  EXPECT_EQ(decodeUtf8("a\xff" "b")[1], U'\xFFFD');
}

// Every language draws real glyphs: no empty boxes, and ink inside the field.
TEST(Text, TheTwentyTwoLanguagesDrawInTheirFonts) {
  const char* shownNames[loc::kTableCount] = {
      "english", "português", "русский", "Română",  "Deutsche",   "italiano",   "日本語",     "français",
      "中文",    "العربية",   "Indonesian", "Español", "हिंदी",       "Nederlands", "한국어",       "čeština",
      "Polskie", "svenska",   "dansk",      "עִברִית",  "Türk",       "Tiếng Việt"};
  auto game = fixtureGame();
  rt::Runtime rt(game.library, game.registry, rt::Services{});
  rt.startDocument();
  Offscreen shot(1147, 659);
  ASSERT_TRUE(shot.ok()) << SDL_GetError();
  auto field = rt.document()->child("t");
  for (int i = 1; i <= loc::kTableCount; ++i) {
    std::string_view table = loc::table(i);
    for (const std::string& text : {std::string(shownNames[i - 1]), tableText(table, "IDS_TR_ARE_YOU_SURE="),
                                    tableText(table, "IDS_TR_LEVEL_COMPLETED="), tableText(table, "IDS_TR_LEVEL_3=")}) {
      if (text.empty()) continue;
      EXPECT_EQ(shot.renderer().text().missingGlyphs(text), 0) << loc::tableName(i) << ": " << text;
      field->text = text;
      shot.draw(rt);
      EXPECT_GT(litPixels(shot.surface(), SDL_Rect{0, 400, 1147, 120}), 60) << loc::tableName(i) << ": " << text;
    }
  }
  EXPECT_GT(shot.renderer().text().missingGlyphs("\xF0\x9F\x9B\xB8"), -1);  // no crash on a rare sign
}

TEST(Screenshot, TheConsoleWritesTheRendererPictureWithoutADisplay) {
  char tmpl[] = "/tmp/plat-shot-XXXXXX";
  fs::path dir = ::mkdtemp(tmpl);
  console::Options opt;
  opt.saveDir = dir.string();
  console::Session s(fixtureGame(), opt, offscreenScreenshotter());
  s.runtime().document()->child("t")->text = "שלב 12";
  fs::path png = dir / "shot.png";
  auto reply = s.run("screenshot " + png.string());
  ASSERT_EQ(reply.back(), "ok");
  SDL_Surface* img = IMG_Load(png.c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, 1147);
  EXPECT_EQ(img->h, 659);
  EXPECT_EQ(pixelAt(img, 250, 130), 0x3366CCu) << "the panel's fill";
  EXPECT_EQ(pixelAt(img, 850, 200), 0x000000u) << "the hidden clip draws nothing";
  EXPECT_GT(litPixels(img, SDL_Rect{200, 180, 100, 40}), 20) << "the caption";
  EXPECT_GT(litPixels(img, SDL_Rect{0, 400, 1147, 120}), 60) << "the text field";
  SDL_FreeSurface(img);
  EXPECT_EQ(s.run("screenshot " + (dir / "no/such/folder/x.png").string()).back().rfind("error", 0), 0u);
  fs::remove_all(dir);
}

TEST(Renderer, TheDigestFollowsWhatIsDrawn) {
  auto game = fixtureGame();
  rt::Runtime rt(game.library, game.registry, rt::Services{});
  rt.startDocument();
  Offscreen shot(1147, 659);
  ASSERT_TRUE(shot.ok()) << SDL_GetError();
  DrawLog log;
  auto digest = [&] {
    shot.renderer().record(rt, 1, 1, nullptr, log);
    return log.digest();
  };
  auto d = rt.document();
  auto base = digest();
  EXPECT_EQ(digest(), base);
  d->child("t")->text = "x";
  auto withText = digest();
  EXPECT_NE(withText, base);
  d->child("t")->text = "y";  // another text of the same size
  EXPECT_NE(digest(), withText);
  d->child("t")->text = "x";
  d->child("panel")->alpha = 0.5;
  EXPECT_NE(digest(), withText);
  d->child("panel")->alpha = 1;
  EXPECT_EQ(digest(), withText);
  d->child("hidden")->x = 5;  // moves under an invisible clip draw nothing
  EXPECT_EQ(digest(), withText);
  d->child("away")->x = 900;  // nor do moves wholly off the picture
  EXPECT_EQ(digest(), withText);
  d->child("away")->y = 500;
  EXPECT_NE(digest(), withText);
}

// A pulse out of sight keeps running on the clock, but marks nothing dirty, changes no call of
// the frame and wakes no window for its frames or its steps.
TEST(Renderer, APulseOutOfSightCostsNoFrame) {
  struct Case {
    const char* clip;
    bool inSight;
  } const cases[] = {{"panel", true}, {"hidden", false}, {"away", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    auto game = fixtureGame();
    rt::Runtime rt(game.library, game.registry, rt::Services{});
    rt.startDocument();
    Offscreen shot(1147, 659);
    DrawLog log;
    shot.renderer().record(rt, 1, 1, nullptr, log);
    const auto still = log.digest();
    auto clip = rt.document()->child(c.clip);
    rt.dirty = false;
    rt.pulse(clip, 0.5, 0.2, {{rt::Prop::ScaleX, 1.2}, {rt::Prop::ScaleY, 1.2}});
    bool dirty = rt.dirty, woken = false, digestMoved = false, pulsed = false;
    for (int step = 0; step < 90; ++step) {  // three seconds of frames
      rt.dirty = false;
      woken = woken || rt.nextShownDue() < rt.now() + 1000000;
      rt.advance(33334);
      dirty = dirty || rt.dirty;
      pulsed = pulsed || clip->scaleX > 1.05;
      shot.renderer().record(rt, 1, 1, nullptr, log);
      digestMoved = digestMoved || log.digest() != still;
    }
    EXPECT_TRUE(pulsed) << "the pulse runs on the clock";
    EXPECT_EQ(dirty, c.inSight);
    EXPECT_EQ(woken, c.inSight);
    EXPECT_EQ(digestMoved, c.inSight);
  }
}

// What moves into sight is in sight from its first frame, and game code on a timer marks the
// frame dirty whatever it changes.
TEST(Renderer, WorkThatCanShowWakesTheWindow) {
  auto game = fixtureGame();
  rt::Runtime rt(game.library, game.registry, rt::Services{});
  rt.startDocument();
  auto away = rt.document()->child("away");
  rt.advance(100000);
  const rt::Micros tick = rt.nextTickDue();
  EXPECT_GT(rt.nextShownDue(), rt.now() + 1000000) << "nothing plays, moves or waits";
  rt.tween(away, 1, {{rt::Prop::Y, 300}});
  EXPECT_EQ(rt.nextShownDue(), tick);
  rt.dirty = false;
  rt.advance(33334);
  EXPECT_TRUE(rt.dirty);
  rt.advance(2000000);
  EXPECT_DOUBLE_EQ(away->y, 300);
  rt.setTimeout(rt.shellOwner(), 500, [] {});
  EXPECT_EQ(rt.nextShownDue(), rt.now() + 500000);
  rt.dirty = false;
  rt.advance(500000);
  EXPECT_TRUE(rt.dirty);
}

// The renderer skips what is wholly off the picture and draws opaque fills and outlines without
// blending; every pixel stays as blended triangles and plain fills drew it.
TEST(Renderer, FillsAndOutlinesDrawThePixelsOfBlendedTriangles) {
  struct Case {
    const char* kind;
    double x, y, w, h, line, alpha, scale;  // the clip's alpha and scale
  } const cases[] = {
      {"rect", 10.3, 20.7, 100.4, 50.2, 2, 1, 1},  // an opaque fill and outline between pixels
      {"rect", 40, 30, 200, 120, 3, 1, 1.37},      // scaled
      {"rect", -0.6, 5, 0.5, 30, 0, 1, 1},    // a sliver left of the picture still fills a column
      {"rect", -50.5, 5, 49.8, 30, 3, 1, 1},  // wholly left of it
      {"rect", 1140.5, 600.2, 30, 80, 2, 1, 1},        // half off at the corner
      {"rect", 1147.2, 10, 30, 80, 2, 1, 1},           // wholly right of it
      {"rect", 300.5, 200.5, 120.3, 60.6, 2, 0.5, 1},  // translucent
      {"rect", 300.2, 200.9, 40.5, 20.2, 30, 1, 1},    // a line wider than half the box
      {"round", 500.4, 300.6, 140, 90, 2, 1, 1},
      {"round", 500.4, 300.6, 140, 90, 2, 0.6, 1},
      {"ellipse", -60, 300, 100, 90, 4, 1, 1},
      {"ellipse", 200.3, 100.7, 300.5, 180.2, 0, 0.4, 1},    // a wide translucent fill
      {"ellipse", 700.6, 400.2, 33.3, 21.7, 1, 1, 2.3},      // scaled, a line of two pixels
      {"ellipse", 900.5, 500.5, 0.7, 0.4, 0, 0.5, 1},        // smaller than a pixel
      {"round", 1100.2, -20.4, 120, 70, 3, 0.5, 1},          // translucent, cut by two edges
      {"round", 5.5, 5.5, 1136, 648, 6, 1, 1},               // nearly the whole picture
      {"round", 300.7, 250.1, 2.4, 1.3, 1, 1, 1},            // a line wider than the shape
      {"round", 400.25, 120.75, 61.1, 230.9, 2, 0.8, 0.77},  // translucent, scaled down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    char shape[400];
    std::snprintf(shape, sizeof shape,
                  R"({"kind": "%s", "box": [0, 0, %g, %g], "fill": "#c86432", "line": "#f0e040", "lineWidth": %g})", c.kind,
                  c.w, c.h, c.line);
    auto lib = std::make_shared<rt::Library>();
    lib->load("r.json", std::string(R"({"document": "D", "symbols": [{"name": "D", "children": [)") +
                            R"({"name": "s", "symbol": "S", "x": )" + std::to_string(c.x) + R"(, "y": )" +
                            std::to_string(c.y) + R"(, "scale": )" + std::to_string(c.scale) + R"(, "alpha": )" +
                            std::to_string(c.alpha) + R"(}]},)" +
                            R"({"name": "S", "shape": )" + shape + "}]}");
    auto reg = std::make_shared<rt::Registry>();
    lib->link(reg->names());
    rt::Runtime rt(lib, reg, rt::Services{});
    rt.startDocument();
    Offscreen shot(1147, 659);
    ASSERT_TRUE(shot.ok()) << SDL_GetError();
    shot.draw(rt);

    // The same shape as blended triangles (a fan for the fill, a ring for the line).
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 1147, 659, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(want);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const float k = static_cast<float>(c.scale);
    const SDL_FRect box{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w) * k,
                        static_cast<float>(c.h) * k};
    const bool square = std::string(c.kind) == "rect";
    const float radius = std::string(c.kind) == "ellipse" ? 0 : static_cast<float>(std::min(16.0, std::min(c.w, c.h) * 0.18)) * k;
    auto corners = [&](SDL_FRect b, float rx, float ry) {
      if (std::string(c.kind) == "ellipse") rx = b.w / 2, ry = b.h / 2;
      if (square) rx = ry = 0;
      rx = std::clamp(rx, 0.0f, b.w / 2);
      ry = std::clamp(ry, 0.0f, b.h / 2);
      const float cx[4] = {b.x + b.w - rx, b.x + b.w - rx, b.x + rx, b.x + rx};
      const float cy[4] = {b.y + ry, b.y + b.h - ry, b.y + b.h - ry, b.y + ry};
      std::vector<SDL_FPoint> pts;
      for (int q = 0; q < 4; ++q)
        for (int i = 0; i < 10; ++i) {
          double a = (q - 1) * 3.14159265358979323846 / 2 + (3.14159265358979323846 / 2) * i / 9;
          pts.push_back({cx[q] + rx * static_cast<float>(std::cos(a)), cy[q] + ry * static_cast<float>(std::sin(a))});
        }
      return pts;
    };
    const Uint8 a = static_cast<Uint8>(std::lround(c.alpha * 255));
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    if (square) {
      SDL_SetRenderDrawColor(r, 0xc8, 0x64, 0x32, a);
      SDL_RenderFillRectF(r, &box);
    } else {
      auto pts = corners(box, radius, radius);
      SDL_FPoint mid{0, 0};
      for (const auto& p : pts) mid.x += p.x / 40, mid.y += p.y / 40;
      v.push_back({mid, {0xc8, 0x64, 0x32, a}, {0, 0}});
      for (int i = 0; i < 40; ++i) {
        v.push_back({pts[static_cast<std::size_t>(i)], {0xc8, 0x64, 0x32, a}, {0, 0}});
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % 40});
      }
      SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }
    if (c.line > 0) {
      const float lx = std::max(1.0f, static_cast<float>(c.line) * k);
      const SDL_FRect in{box.x + lx, box.y + lx, std::max(0.0f, box.w - 2 * lx), std::max(0.0f, box.h - 2 * lx)};
      auto outer = corners(box, radius, radius), inner = corners(in, std::max(0.0f, radius - lx), std::max(0.0f, radius - lx));
      v.clear();
      idx.clear();
      for (int i = 0; i < 40; ++i) {
        v.push_back({outer[static_cast<std::size_t>(i)], {0xf0, 0xe0, 0x40, a}, {0, 0}});
        v.push_back({inner[static_cast<std::size_t>(i)], {0xf0, 0xe0, 0x40, a}, {0, 0}});
        int j = (i + 1) % 40;
        idx.insert(idx.end(), {2 * i, 2 * i + 1, 2 * j, 2 * i + 1, 2 * j + 1, 2 * j});
      }
      SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }
    SDL_RenderPresent(r);
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 659; ++y) {
      const auto* got = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot.surface()->pixels) + y * shot.surface()->pitch);
      const auto* ref = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) + y * want->pitch);
      for (int x = 0; x < 1147; ++x)
        if (got[x] != ref[x] && differ++ == 0) firstX = x, firstY = y;
    }
    EXPECT_EQ(differ, 0) << "first at " << firstX << ", " << firstY;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(want);
  }
}

TEST(Sound, TheTrackPlaysLoopsAndStopsAndNoDeviceIsSilence) {
  std::ifstream in(fs::path(ESCAPE_SOURCE_DIR) / "assets/music/bgSound.ogg", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_LT(bytes.size(), 300u * 1024);
  std::vector<std::string> trace;
  {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    DesktopSound none({{"bgSound", bytes}}, [&](const std::string& l) { trace.push_back(l); });
    EXPECT_FALSE(none.hasDevice());
    none.play("bgSound", 0, 999);
    none.stopAll();
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("silently"), std::string::npos) << trace[0];
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  trace.clear();
  DesktopSound s({{"bgSound", bytes}}, [&](const std::string& l) { trace.push_back(l); });
  ASSERT_TRUE(s.hasDevice()) << (trace.empty() ? "" : trace[0]);
  s.play("bgSound", 0, 999);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  s.play("bgSound", 0, 999);  // a new start replaces the running one
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  s.stopAll();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  s.play("nothing", 0, 1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(trace.size() == 1 && trace[0].find("no track named nothing") != std::string::npos);
  ::unsetenv("SDL_AUDIODRIVER");
}
