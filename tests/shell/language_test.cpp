// The language tables and the labels: the lookup on small tables, the labels of every screen in
// every language, and the language box and its pick.
#include "harness.hpp"
#include "loc/tables.hpp"
#include "shell/face.hpp"
#include "shell/languages.hpp"
#include "shell/lookup.hpp"
#include "tests/support/param_names.hpp"

namespace shelltest {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

struct LookupCase {
  const char* what;
  std::string table;
  const char* key;
  std::string text;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.what;
}

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, AnswersAsTheTableSays) {
  EXPECT_EQ(shell::lookupText(GetParam().table, GetParam().key), GetParam().text) << "scan";
  EXPECT_EQ(shell::LabelTable(GetParam().table).lookup(GetParam().key), GetParam().text)
      << "decoded table";
}

const std::string kTable = kBom +
                           "IDS_TR_NEXT=Next\n"
                           "IDS_TR_LEVEL_10=Level 10 \n"
                           "IDS_TR_LEVEL_1=Level 1  \n"
                           "IDS_TR_PLAY=play|not shown\n"
                           "IDS_TR_PLAY=second line\n"
                           "IDS_TR_YES=IDS_TR_YES=twice\n"
                           "IDS_TR_YES=yes\n"
                           "\n"
                           "// end of document DO NOT REMOVE THAT LINE\n";
// 15 characters of key; the last line is 18 characters of three bytes each.
const std::string kNoFinalLf = kBom + "IDS_TR_PLAY=Spielen\n日本語日本語日本語日本語日本語日本語";

INSTANTIATE_TEST_SUITE_P(
    Tables, Lookup,
    ::testing::Values(
        LookupCase{"byte-order mark before the first key", kTable, "IDS_TR_NEXT=", "Next"},
        LookupCase{"LEVEL_10 never answers LEVEL_1, spaces kept", kTable,
                   "IDS_TR_LEVEL_1=", "Level 1  "},
        LookupCase{"first matching line, cut at the bar", kTable, "IDS_TR_PLAY=", "play"},
        LookupCase{"a line holding the key twice does not stop the scan", kTable,
                   "IDS_TR_YES=", "yes"},
        LookupCase{"missing key, final LF: empty", kTable, "IDS_TR_MISSING=", ""},
        LookupCase{"missing key, no final LF: the tail in characters", kNoFinalLf,
                   "IDS_TR_MISSING=", "日本語"},
        LookupCase{"missing key, last line no longer than the key", kBom + "IDS_TR_A=x\nshort",
                   "IDS_TR_MISSING=", ""},
        LookupCase{"key of the first line without a mark", "IDS_TR_NO=Nein\n",
                   "IDS_TR_NO=", "Nein"},
        LookupCase{"empty table", "", "IDS_TR_NO=", ""},
        LookupCase{"a bar before the = hides the key", "IDS_TR_A|=x\nlast line here",
                   "IDS_TR_A=", " here"},
        LookupCase{"a key without its = is a plain prefix", kTable, "IDS_TR_PLAY", "=play"},
        LookupCase{"a key holding = twice", kTable, "IDS_TR_YES=IDS_TR_YES=", "twice"},
        LookupCase{"malformed bytes all read as one replacement character",
                   "IDS_\xFF=bad\nIDS_\xFE=worse\n", "IDS_\xFE=", "bad"}),
    [](const auto& tc) { return testsupport::caseName(tc.param.what); });

// The texts a launch in `language` must show: each field by its key.
struct Field {
  const char* path;
  const char* key;
};
const Field kTitle[] = {{"play_btn.txt", "IDS_TR_PLAY="},
                        {"more_btn.txt", "IDS_TR_MORE_GAMES="},
                        {"gamesClose_mc.aru.txt", "IDS_TR_ARE_YOU_SURE="},
                        {"gamesClose_mc.yes_btn.txt", "IDS_TR_YES="},
                        {"gamesClose_mc.no_btn.txt", "IDS_TR_NO="}};
const Field kStrip[] = {{"lve.txt", "IDS_TR_LEVEL_SELECT="},
                        {"coml.comlevel.levl1.level.txt", "IDS_TR_LEVEL_1="},
                        {"coml.comlevel.levl2.level.txt", "IDS_TR_LEVEL_2="},
                        {"coml.comlevel.levl3.level.txt", "IDS_TR_LEVEL_3="},
                        {"coml.comlevel.levl4.level.txt", "IDS_TR_LEVEL_4="},
                        {"coml.comlevel.levl5.level.txt", "IDS_TR_LEVEL_5="},
                        {"coml.comlevel.levl6.level.txt", "IDS_TR_LEVEL_6="},
                        {"coml.comlevel.levl7.level.txt", "IDS_TR_LEVEL_7="},
                        {"coml.comlevel.levl6.comi.txt", "IDS_TR_COMING_SOON="},
                        {"coml.comlevel.levl7.comi.txt", "IDS_TR_COMING_SOON="}};
const Field kGame[] = {{"options.txt", "IDS_TR_OPTION="},
                       {"optionsPanel.levelSelectBtn.txt", "IDS_TR_LEVEL_SELECT="},
                       {"optionsPanel.menuBtn.txt", "IDS_TR_MENU="},
                       {"optionsPanel.walk_mc.txt", "IDS_TR_WALKTHROUGH="},
                       {"optionsPanel.sound.txt", "IDS_TR_SOUND_OFF="},
                       {"bgClip.levelCompleted.txt", "IDS_TR_LEVEL_COMPLETED="},
                       {"gamesClose_mc.aru.txt", "IDS_TR_ARE_YOU_SURE="}};
const Field kEscape[] = {{"well.txt", "IDS_TR_CONGRATULATION="},
                         {"rate_mc.txt", "IDS_TR_RATE_THIS_GAME="},
                         {"nextbtnn.txt", "IDS_TR_NEXT="}};
const Field kScore[] = {
    {"overall.txt", "IDS_TR_OVER_ALL_TIME="}, {"gamesc.txt", "IDS_TR_GAME_SCORE="},
    {"backbtnn.txt", "IDS_TR_BACK="},         {"newlevel_mc.txt", "IDS_TR_NEW_LEVEL_COMING_SOON="},
    {"Again_btn.txt", "IDS_TR_REPLAY="},      {"more_btn.txt", "IDS_TR_MORE_GAMES="}};

std::string textOf(int language, const char* key) {
  return shell::lookupText(loc::table(language), key);
}

std::string languageRecord(int n) {
  const auto& l = shell::kLanguageList[static_cast<std::size_t>(n)];
  return "{\"strloc\": " + std::to_string(n) + ", \"loc1\": \"" + std::string(l.name) +
         "\", \"loc2\": " + std::to_string(n) + "}";
}

template <std::size_t N>
void expectFields(Play& p, int language, const Field (&fields)[N], const char* screen) {
  for (const Field& f : fields) {
    std::string want = textOf(language, f.key);
    EXPECT_FALSE(want.empty()) << "language " << language << ": " << f.key;
    EXPECT_EQ(p.value(std::string("get ") + f.path + " text"), want)
        << "language " << language << " on " << screen << ": " << f.path;
  }
}

class EveryLanguage : public ::testing::TestWithParam<int> {};

// Every label of every screen shows its own key's text of the stored language, none empty; the
// slots that serve two screens write the field of the screen now shown.
TEST_P(EveryLanguage, EveryLabelOfEveryScreenShowsItsText) {
  const int lang = GetParam();
  TempDir dir;
  dir.writeRecord(languageRecord(lang));
  Play p(&dir);
  p.toTitle();
  p.ok("wait 100");
  expectFields(p, lang, kTitle, "title");
  EXPECT_EQ(p.value("get combobox.txt text"),
            shell::kLanguageList[static_cast<std::size_t>(lang)].name);
  EXPECT_EQ(p.value("get combobox.flag frame"), std::to_string(lang));
  p.ok("set @selectCnt 5");
  p.ok("tap play_btn");
  expectFields(p, lang, kStrip, "strip");
  p.startLevel(5);
  p.ok("tap options");
  p.ok("wait 500");
  expectFields(p, lang, kGame, "game screen");
  // The sound caption names what a tap will do, and follows the button's frame.
  p.ok("tap optionsPanel.sound");
  EXPECT_EQ(p.value("get optionsPanel.sound.txt text"), textOf(lang, "IDS_TR_SOUND_ON="));
  p.ok("tap optionsPanel.closeOp");
  p.ok("wait 500");
  p.ok("tap options");
  p.ok("wait 500");
  EXPECT_EQ(p.value("get optionsPanel.sound frame"), "2");
  EXPECT_EQ(p.value("get optionsPanel.sound.txt text"), textOf(lang, "IDS_TR_SOUND_ON="));
  p.ok("tap optionsPanel.sound");
  EXPECT_EQ(p.value("get optionsPanel.sound.txt text"), textOf(lang, "IDS_TR_SOUND_OFF="));
  // The banner keeps its text through the later lookups of the game screen.
  EXPECT_EQ(p.value("get bgClip.levelCompleted.txt text"), textOf(lang, "IDS_TR_LEVEL_COMPLETED="));
  p.ok("tap optionsPanel.closeOp");
  p.ok("wait 500");
  p.ok("tap bgClip.exit_mc");
  p.ok("until screen escapepage 5000");
  expectFields(p, lang, kEscape, "congratulation page");
  p.ok("tap nextbtnn");
  expectFields(p, lang, kScore, "score page");
  EXPECT_EQ(p.lines("trace").find("has no field"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryLanguage, ::testing::Range(1, 23),
                         [](const auto& tc) { return std::string(loc::tableName(tc.param)); });

// A fresh install shows English; the list is opened by hovering and names all 22 languages.
// The lookup done on the bytes, line by line: the same answers for ASCII keys on tables whose
// lines past the keys are the only non-ASCII text.
std::string scanBytes(std::string_view t, std::string_view key) {
  if (t.substr(0, kBom.size()) == kBom) t.remove_prefix(kBom.size());
  std::string_view offer;
  for (std::size_t start = 0;;) {
    std::size_t end = t.find('\n', start);
    std::string_view line = t.substr(start, end == t.npos ? t.npos : end - start);
    std::string_view part = line.substr(0, line.find('|'));
    offer = part.size() > key.size() ? part.substr(key.size()) : std::string_view();
    if (part.substr(0, key.size()) == key && part.find(key, 1) == part.npos) break;
    if (end == t.npos) break;
    start = end + 1;
  }
  return std::string(offer);
}

// A table decoded once answers key after key as the plain scan does, in every language: no
// answer is taken from a later line, none is lost between lookups.
TEST(Lookup, DecodedTableAnswersEveryKeyOfEveryLanguage) {
  std::vector<std::string> keys = {
      "IDS_TR_LEVEL_10=", "IDS_TR_SKIP=", "IDS_TR_MISSING=", "IDS_TR_", "", "IDS_TR_PLAY"};
  for (const auto& fields : {std::vector<Field>(std::begin(kTitle), std::end(kTitle)),
                             std::vector<Field>(std::begin(kStrip), std::end(kStrip)),
                             std::vector<Field>(std::begin(kGame), std::end(kGame)),
                             std::vector<Field>(std::begin(kEscape), std::end(kEscape)),
                             std::vector<Field>(std::begin(kScore), std::end(kScore))})
    for (const Field& f : fields) keys.emplace_back(f.key);
  for (int lang = 1; lang <= loc::kTableCount; ++lang) {
    const shell::LabelTable& table = shell::decodedTable(loc::table(lang));
    EXPECT_EQ(&table, &shell::decodedTable(loc::table(lang))) << "decoded once";
    for (const std::string& key : keys)
      EXPECT_EQ(table.lookup(key), scanBytes(loc::table(lang), key)) << lang << " " << key;
  }
}

// The language index takes only a language's number: any other would pick no table.
TEST(Labels, LanguageIndexRefusesWhatNoTableHas) {
  Play p;
  p.toTitle();
  for (const char* v : {"0", "23", "-1", "4294967297"})
    EXPECT_EQ(p.run(std::string("set @strloc ") + v),
              std::string("error member 'strloc' cannot hold ") + v);
  p.ok("wait 200");
  EXPECT_EQ(p.member("strloc"), "1");
  EXPECT_EQ(p.value("get play_btn.txt text"), textOf(1, "IDS_TR_PLAY="));
  p.ok("set @strloc 22");
  p.ok("tap play_btn");
  EXPECT_EQ(p.value("get lve.txt text"), textOf(22, "IDS_TR_LEVEL_SELECT="));
}

TEST(LanguageBox, FreshInstallShowsEnglishAndTheListOnHover) {
  Play p;
  p.toTitle();
  EXPECT_EQ(p.value("get combobox.txt text"), "english");
  EXPECT_EQ(p.value("get combobox.flag label"), "en");
  EXPECT_EQ(p.value("get langbox visible"), "false");
  p.ok("hover combobox");
  EXPECT_EQ(p.value("get langbox visible"), "true");
  for (int i = 1; i <= 22; ++i) {
    const auto& l = shell::kLanguageList[static_cast<std::size_t>(i)];
    std::string e = "langbox.lb" + std::to_string(i);
    EXPECT_EQ(p.value("get " + e + ".txt text"), l.name);
    EXPECT_EQ(p.value("get " + e + ".flag label"), l.flag);
  }
  p.ok("hover langbox.lb22");  // from the box onto the list: still open
  EXPECT_EQ(p.value("get langbox visible"), "true");
  p.ok("hoverat 100 600");
  EXPECT_EQ(p.value("get langbox visible"), "false");
}

// Only a press on an entry's name picks. The pick switches the title at once, saves the three
// keys, and survives a restart; the other screens follow when next shown.
TEST(LanguageBox, PickOnTheNameOnlyAndItSurvivesARestart) {
  TempDir dir;
  {
    Play p(&dir);
    p.toTitle();
    p.ok("wait 100");
    p.ok("hover combobox");
    p.ok("tap langbox.lb5.flag");
    EXPECT_EQ(p.member("strloc"), "1");
    EXPECT_EQ(p.value("get langbox visible"), "true");
    EXPECT_EQ(p.value("get combobox.txt text"), "english");
    EXPECT_EQ(p.value("get play_btn.txt text"), "Play");
    EXPECT_EQ(p.saved("strloc"), "none");
    p.ok("tap langbox.lb5.txt");
    EXPECT_EQ(p.value("get langbox visible"), "false");
    EXPECT_EQ(p.member("strloc"), "5");
    EXPECT_EQ(p.member("loc1"), "Deutsche");
    EXPECT_EQ(p.member("loc2"), "5");
    EXPECT_EQ(p.value("get combobox.txt text"), "Deutsche");
    EXPECT_EQ(p.value("get combobox.flag label"), "rm");
    for (const Field& f : kTitle)
      EXPECT_EQ(p.value(std::string("get ") + f.path + " text"), textOf(5, f.key)) << f.path;
    EXPECT_EQ(p.saved("strloc"), "5");
    EXPECT_EQ(p.saved("loc1"), "Deutsche");
    EXPECT_EQ(p.saved("loc2"), "5");
    p.ok("tap play_btn");
    EXPECT_EQ(p.value("get lve.txt text"), textOf(5, "IDS_TR_LEVEL_SELECT="));
  }
  Play again(&dir);
  again.toTitle();
  EXPECT_EQ(again.value("get combobox.txt text"), "Deutsche");
  EXPECT_EQ(again.value("get combobox.flag label"), "rm");
  EXPECT_EQ(again.value("get play_btn.txt text"), textOf(5, "IDS_TR_PLAY="));
  EXPECT_EQ(again.lines("trace").find("save record: language"), std::string::npos);
}

// The exit confirmation's labels hand in their keys 100 ms after they are first shown.
TEST(Labels, ExitConfirmationIsLocalizedAHundredMillisecondsAfterLaunch) {
  TempDir dir;
  dir.writeRecord(languageRecord(5));
  Play p(&dir);
  p.ok("wait 99");
  EXPECT_EQ(p.value("get gamesClose_mc.aru.txt text"), "");
  p.ok("wait 1");
  EXPECT_EQ(p.value("get gamesClose_mc.aru.txt text"), textOf(5, "IDS_TR_ARE_YOU_SURE="));
  EXPECT_EQ(p.value("get gamesClose_mc.yes_btn.txt text"), textOf(5, "IDS_TR_YES="));
  EXPECT_EQ(p.value("get gamesClose_mc.no_btn.txt text"), textOf(5, "IDS_TR_NO="));
}

// A key handed in where its slot's field is not on screen is traced and skipped: the labels
// that are there still take their texts, and "caseUp" changes no case.
TEST(Labels, SlotWithoutItsFieldIsSkippedAndTraced) {
  Play p;
  p.toTitle();
  p.ok("wait 100");
  p.run("trace");
  auto* s = shell::of(p.session().runtime());
  ASSERT_TRUE(s);
  s->locText(6, "IDS_TR_LEVEL_SELECT=");      // the strip's heading, not on the title
  s->locText(18, "IDS_TR_LEVEL_COMPLETED=");  // no level yet
  s->locText(2, "IDS_TR_LEVEL_1=");
  EXPECT_EQ(p.value("get more_btn.txt text"), "Level 1 ");
  EXPECT_EQ(p.value("get play_btn.txt text"), "Play");
  std::string trace = p.lines("trace");
  EXPECT_NE(trace.find("label slot 6 has no field lve.txt"), std::string::npos) << trace;
  EXPECT_NE(trace.find("label slot 18 has no field bgClip.levelCompleted.txt"), std::string::npos);
  p.ok("tap play_btn");  // the slots are emptied on the way
  EXPECT_EQ(p.screen(), "levelpage");
}

}  // namespace
}  // namespace shelltest
