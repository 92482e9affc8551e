// Drawing: scripts and directions of text, the 22 languages in their fonts, offscreen pictures
// for the console, the redraw digest and the music.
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
  auto d = rt.document();
  auto base = sceneSignature(*rt.stage());
  EXPECT_EQ(sceneSignature(*rt.stage()), base);
  d->child("t")->text = "x";
  auto withText = sceneSignature(*rt.stage());
  EXPECT_NE(withText, base);
  d->child("panel")->alpha = 0.5;
  EXPECT_NE(sceneSignature(*rt.stage()), withText);
  d->child("panel")->alpha = 1;
  EXPECT_EQ(sceneSignature(*rt.stage()), withText);
  d->child("hidden")->x = 5;  // moves under an invisible clip draw nothing
  EXPECT_EQ(sceneSignature(*rt.stage()), withText);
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
