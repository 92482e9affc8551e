// What a player reads on the shell's screens: words only where the language tables put them,
// so that no screen shows an English word in another language.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

#include "harness.hpp"
#include "loc/tables.hpp"
#include "shell/languages.hpp"
#include "shell/lookup.hpp"

namespace shelltest {
namespace {

using Words = std::vector<std::pair<std::string, std::string>>;  // clip path, what it reads

// Every caption of a shown picture and every text field holding text, below `c` as drawn now.
void wordsBelow(const rt::Clip& c, Words& out) {
  if (!c.visible || c.alpha <= 0) return;
  if (const rt::Symbol* s = c.symbol()) {
    if (s->isText) {
      if (!c.text.empty()) out.emplace_back(c.path(), c.text);
    } else if (const std::string& cap = s->shapeAt(c.currentFrame()).caption; !cap.empty()) {
      out.emplace_back(c.path(), cap);
    }
  }
  for (const auto& k : c.children()) wordsBelow(*k, out);
}

Words wordsBelow(Play& p, const std::string& path) {
  Words out;
  auto c = p.session().resolve(path);
  EXPECT_TRUE(c) << path;
  if (c) wordsBelow(*c, out);
  return out;
}

std::string textOf(int language, const char* key) {
  return shell::lookupText(loc::table(language), key);
}

std::string languageRecord(int n) {
  const auto& l = shell::kLanguageList[static_cast<std::size_t>(n)];
  return "{\"strloc\": " + std::to_string(n) + ", \"loc1\": \"" + std::string(l.name) +
         "\", \"loc2\": " + std::to_string(n) + "}";
}

rt::Rect boundsOf(Play& p, const std::string& path) {
  std::istringstream in(p.value("get " + path + " bounds"));
  rt::Rect r;
  in >> r.x >> r.y >> r.w >> r.h;
  return r;
}

constexpr int kEnglish = 1, kJapanese = 7, kArabic = 10;

class InLanguage : public ::testing::TestWithParam<int> {};

// The button reads only what a tap will do, in the player's language; the speaker beside the
// label shows the state without a word and never covers the label.
TEST_P(InLanguage, SoundButtonReadsOneLocalizedCaptionInEachState) {
  const int lang = GetParam();
  TempDir dir;
  dir.writeRecord(languageRecord(lang));
  Play p(&dir);
  p.startLevel(1);
  p.ok("tap options");
  p.ok("wait 500");
  for (const char* key : {"IDS_TR_SOUND_OFF=", "IDS_TR_SOUND_ON="}) {
    const Words want{{"optionsPanel.sound.txt", textOf(lang, key)}};
    EXPECT_EQ(wordsBelow(p, "optionsPanel.sound"), want) << key;
    EXPECT_FALSE(
        boundsOf(p, "optionsPanel.sound.speaker").overlaps(boundsOf(p, "optionsPanel.sound.txt")))
        << key;
    p.ok("tap optionsPanel.sound");
  }
  EXPECT_EQ(p.value("get optionsPanel.sound frame"), "1");
}

// Outside the label clips' fields, the shell's pictures carry numbers at most. The game's name
// on the title and the language codes of the language box are the same in every language.
TEST_P(InLanguage, ShellPicturesCarryNoWordOfTheirOwn) {
  const int lang = GetParam();
  TempDir dir;
  dir.writeRecord(languageRecord(lang));
  Play p(&dir);
  auto check = [&](const char* screen) {
    Words words;
    auto doc = p.session().runtime().document();
    for (const auto& k : doc->children())
      if (k->name() != "cont_mc") wordsBelow(*k, words);  // the level draws its own world
    for (const auto& [path, text] : words) {
      auto clip = p.session().resolve(path);
      ASSERT_TRUE(clip) << path;
      if (clip->symbol()->isText || path == "titleArt" || clip->name() == "flag") continue;
      EXPECT_TRUE(
          std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isdigit(ch); }))
          << screen << ": " << path << " reads \"" << text << "\"";
    }
  };
  p.toTitle();
  p.ok("hover combobox");  // the language box open
  check("title");
  p.ok("hoverat 100 600");
  p.ok("set @selectCnt 5");  // the last level leads on to the congratulation page
  p.ok("tap play_btn");
  check("level strip");
  p.startLevel(5);
  p.ok("tap options");
  p.ok("wait 500");
  p.ok("key back");
  check("game screen");
  p.ok("tap gamesClose_mc.no_btn");
  p.ok("wait 700");
  p.ok("tap optionsPanel.closeOp");
  p.ok("wait 1000");
  p.ok("tap bgClip.exit_mc");
  p.ok("until screen escapepage 5000");
  check("congratulation page");
  p.ok("tap nextbtnn");
  check("score page");
}

INSTANTIATE_TEST_SUITE_P(Languages, InLanguage, ::testing::Values(kEnglish, kJapanese, kArabic),
                         [](const auto& tc) {
                           return std::string(
                               shell::kLanguageList[static_cast<std::size_t>(tc.param)].flag);
                         });

}  // namespace
}  // namespace shelltest
