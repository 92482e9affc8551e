// The buttons a level puts around its scenes (back, zoom out, the strip's pages, a panel's close)
// and the strip's band, alike in every level: signs that read the same in any language, and a
// band that no zoomed picture shows through.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "console/session.hpp"
#include "platform/sdl/screenshot.hpp"
#include "tests/support/console_driver.hpp"

namespace {

struct LevelCase {
  int number;
  const char* levelClass;
  const char* reach;  // console lines from the title to a scene with hit areas
  int zoomHit;        // a hit area of that scene whose zoomed picture reaches below the view; 0
                      // for a level that shows its close-ups as places of their own
  int backs, closes;  // at least this many back buttons and panel closes
};

const LevelCase kLevels[] = {
    {1, "level1",
     "until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\ntap nextlevel\n"
     "wait 1500\ntap coml.comlevel.levl1\nuntil scene bg1 2000\nwait 0",
     0, 1, 0},
    {2, "level2",
     "until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\ntap nextlevel\n"
     "wait 1500\ntap coml.comlevel.levl2\nuntil scene bg1 100\ntap bgClip.place1.zs\n"
     "until scene bg2 2000\nwait 0",
     7, 3, 5},
    {3, "level3",
     "until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\n"
     "tap coml.comlevel.levl3\nuntil scene bg1 100\nwait 0",
     1, 6, 6},
    {4, "level4",
     "until screen playPage 8000\ntap play_btn\nuntil screen levelpage 3000\n"
     "tap coml.comlevel.levl4\nuntil scene bg1 200\nwait 0",
     1, 6, 6},
    {5, "level5",
     "until screen playPage 8000\nset @selectCnt 5\ntap play_btn\nuntil screen levelpage 3000\n"
     "tap coml.comlevel.levl5\nuntil scene bg1 100\nwait 0",
     1, 6, 6},
};

void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "level " << c.number;
}

// Level 1 names its back button, its scene arrows and its bar's pages in its own way.
bool isBack(const std::string& name) {
  return name.find("back_btn") != std::string::npos || name == "bck_btn";
}

// The level's own buttons among the level object's children, and a panel's close among its.
bool isLevelButton(const std::string& name) {
  for (const char* n :
       {"prev_inv", "next_inv", "phit", "nhit", "prevInv", "nextInv", "prevBtn", "nextBtn"})
    if (name == n) return true;
  return isBack(name);
}

// Every word a symbol can show on any of its frames, itself and everything it places.
void wordsOf(const rt::Symbol& s, const std::string& path, std::vector<std::string>& out) {
  auto add = [&](const std::string& w) {
    if (!w.empty()) out.push_back(path + ": \"" + w + "\"");
  };
  add(s.isText ? s.text.text : s.shape.caption);
  for (const auto& [frame, shape] : s.frameShapes) add(shape.caption);
  for (const auto& p : s.children)
    if (p.symbol) wordsOf(*p.symbol, path + "." + (p.name.empty() ? p.symbolName : p.name), out);
}

class EveryLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EveryLevel, ItsButtonsShowSignsAndNoWord) {
  const LevelCase& c = GetParam();
  auto game = app::loadGame();
  const rt::Symbol* level = game.library->findClass(c.levelClass);
  ASSERT_NE(level, nullptr);
  std::vector<const rt::Placement*> buttons;
  for (const auto& p : level->children) {
    if (isLevelButton(p.name)) buttons.push_back(&p);
    if (p.name.rfind("panel", 0) == 0 && p.symbol)
      for (const auto& k : p.symbol->children)
        if (k.name.rfind("close", 0) == 0) buttons.push_back(&k);
  }
  int closes = 0, backs = 0;
  for (const auto* b : buttons) {
    closes += b->name.rfind("close", 0) == 0;
    backs += isBack(b->name);
  }
  EXPECT_GE(closes, c.closes);
  EXPECT_GE(backs, c.backs);
  std::vector<std::string> words;
  for (const auto* b : buttons) {
    ASSERT_NE(b->symbol, nullptr) << b->name;
    wordsOf(*b->symbol, b->name, words);
    // A page cover only dims its button; every other one draws its sign.
    if (b->name != "phit" && b->name != "nhit") {
      EXPECT_FALSE(b->symbol->children.empty()) << b->name;
    }
  }
  EXPECT_EQ(words, std::vector<std::string>{});
}

// The band below the view, as drawn: 1147 x 114 pixels from y 545.
std::vector<std::uint32_t> band(platform::Offscreen& shot, rt::Runtime& rt) {
  shot.draw(rt);
  SDL_Surface* s = shot.surface();
  std::vector<std::uint32_t> out;
  SDL_LockSurface(s);
  for (int y = 545; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      std::uint32_t p = 0;
      std::memcpy(&p, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
      out.push_back(p);
    }
  SDL_UnlockSurface(s);
  return out;
}

class EveryZoomingLevel : public EveryLevel {};

TEST_P(EveryZoomingLevel, AZoomedPictureDoesNotShowThroughTheStripsBand) {
  const LevelCase& c = GetParam();
  auto dir = std::filesystem::temp_directory_path() /
             ("levels_test_" + std::to_string(::getpid()) + "_" + std::to_string(c.number));
  std::filesystem::create_directories(dir);
  {
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    console::Session s(app::loadGame(), o);
    testsupport::runOk(s, c.reach);
    platform::Offscreen shot(1147, 659);
    ASSERT_TRUE(shot.ok()) << SDL_GetError();
    auto unzoomed = band(shot, s.runtime());
    testsupport::runOk(s, "tap bgClip.hit" + std::to_string(c.zoomHit) + "\nwait 1000");
    EXPECT_NE(testsupport::valueOf(s, "get bgClip.baseImage scaleX"), "1");
    auto zoomed = band(shot, s.runtime());
    ASSERT_EQ(zoomed.size(), unzoomed.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < zoomed.size(); ++i) differ += zoomed[i] != unzoomed[i];
    EXPECT_EQ(differ, 0u) << "pixels of the band that change when the picture zooms";
  }
  std::filesystem::remove_all(dir);
}

std::vector<LevelCase> zoomingLevels() {
  std::vector<LevelCase> out;
  for (const LevelCase& c : kLevels)
    if (c.zoomHit > 0) out.push_back(c);
  return out;
}

std::string levelName(const ::testing::TestParamInfo<LevelCase>& tc) {
  return "level" + std::to_string(tc.param.number);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(kLevels), levelName);
INSTANTIATE_TEST_SUITE_P(Levels, EveryZoomingLevel, ::testing::ValuesIn(zoomingLevels()),
                         levelName);

}  // namespace
