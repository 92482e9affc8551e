// The language keys of the save record as the title's language box shows them: as stored, the
// labels from the stored index, and only a value the box cannot show replaced.
#include "harness.hpp"
#include "loc/tables.hpp"
#include "shell/lookup.hpp"

namespace shelltest {
namespace {

struct RecordCase {
  const char* name;
  const char* record;
  const char* loc1;   // the member, and the box's text where it holds a name
  const char* loc2;   // the member, and the box's flag frame where loc1 holds a name
  int labels;         // the table the labels come from
  const char* trace;  // what the trace says of the record, or "" for nothing
};
void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.record;
}

class LanguageRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(LanguageRecord, BoxShowsTheStoredChoiceAsStored) {
  const RecordCase& c = GetParam();
  TempDir dir;
  dir.writeRecord(c.record);
  Play p(&dir);
  EXPECT_EQ(p.member("loc1"), c.loc1);
  EXPECT_EQ(p.member("loc2"), c.loc2);
  const std::string trace = p.lines("trace");
  if (*c.trace)
    EXPECT_NE(trace.find(c.trace), std::string::npos) << trace;
  else
    EXPECT_EQ(trace.find("save record"), std::string::npos) << trace;
  p.toTitle();
  const bool named = std::string(c.loc1) != "none";
  EXPECT_EQ(p.value("get combobox.txt text"), named ? c.loc1 : "english");
  EXPECT_EQ(p.value("get combobox.flag frame"), named ? c.loc2 : "1");
  EXPECT_EQ(p.value("get play_btn.txt text"),
            shell::lookupText(loc::table(c.labels), "IDS_TR_PLAY="));
}

INSTANTIATE_TEST_SUITE_P(
    Records, LanguageRecord,
    ::testing::Values(
        RecordCase{"nothingStored", "{}", "none", "none", 1, ""},
        RecordCase{"asTheGameWritesIt", R"({"strloc": 5, "loc1": "Deutsche", "loc2": 5})",
                   "Deutsche", "5", 5, ""},
        RecordCase{"otherScript", R"({"strloc": 7, "loc1": "日本語", "loc2": 7})", "日本語", "7", 7,
                   ""},
        RecordCase{"nameOfAnotherLanguage", R"({"strloc": 5, "loc1": "english", "loc2": 1})",
                   "english", "1", 5, ""},
        RecordCase{"flagOfAnotherLanguage", R"({"strloc": 5, "loc1": "Deutsche", "loc2": 9})",
                   "Deutsche", "9", 5, ""},
        RecordCase{"lastFlag", R"({"strloc": 3, "loc1": "русский", "loc2": 22})", "русский", "22",
                   3, ""},
        RecordCase{"wholeNumberAsReal", R"({"strloc": 3, "loc1": "русский", "loc2": 3.0})",
                   "русский", "3", 3, ""},
        RecordCase{"nameNoLanguageHas", R"({"strloc": 2, "loc1": "klingon", "loc2": 2})", "klingon",
                   "2", 2, ""},
        RecordCase{"emptyName", R"({"strloc": 2, "loc1": "", "loc2": 2})", "", "2", 2, ""},
        RecordCase{"indexOnly", R"({"strloc": 5})", "none", "none", 5, ""},
        RecordCase{"nameAndFlagOnly", R"({"loc1": "français", "loc2": 8})", "français", "8", 1, ""},
        RecordCase{"indexOutOfRange", R"({"strloc": 99, "loc1": "dansk", "loc2": 19})", "dansk",
                   "19", 1, "'strloc' holds 99"},
        RecordCase{"flagAboveTheLast", R"({"strloc": 8, "loc1": "français", "loc2": 30})",
                   "français", "8", 8, "'loc2' holds 30"},
        RecordCase{"flagZero", R"({"strloc": 8, "loc1": "français", "loc2": 0})", "français", "8",
                   8, "'loc2' holds 0"},
        RecordCase{"flagBetweenFrames", R"({"strloc": 8, "loc1": "français", "loc2": 2.5})",
                   "français", "8", 8, "'loc2' holds 2.5"},
        RecordCase{"flagAsText", R"({"strloc": 8, "loc1": "français", "loc2": "8"})", "français",
                   "8", 8, "'loc2' holds 8"},
        RecordCase{"nameNotAText", R"({"strloc": 3, "loc1": 7, "loc2": 3})", "русский", "3", 3,
                   "'loc1' holds 7"},
        RecordCase{"nameNotATextNoIndex", R"({"loc1": true, "loc2": 1})", "english", "1", 1,
                   "'loc1' holds true"}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace shelltest
