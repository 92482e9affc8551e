// Scores, the total time as shown, and the save record "Derev": what is written when, what a
// relaunch reads back, and what it refuses to read.
#include <climits>

#include "harness.hpp"
#include "shell/scoring.hpp"

namespace shelltest {
namespace {

TEST(Scoring, ScoreIsFiveMillionOverTheSecondsAndZeroWithoutTime) {
  const std::pair<int, int> cases[] = {{0, 0},       {1, 5000000}, {7, 714285},
                                       {300, 16666}, {600, 8333},  {5000000, 1},
                                       {5000001, 0}, {INT_MAX, 0}, {-3, 0}};
  for (auto [seconds, score] : cases) EXPECT_EQ(shell::scoreFor(seconds), score) << seconds;
}

TEST(Scoring, TotalTimeShowsMinutesAndSecondsInTwoDigitsAtLeast) {
  const std::pair<long long, const char*> cases[] = {
      {0, "00:00"},  {5, "00:05"},    {59, "00:59"},   {60, "01:00"},
      {75, "01:15"}, {3599, "59:59"}, {6000, "100:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(shell::timeText(seconds), text) << seconds;
}

TEST(Scoring, LoadedPercentRoundsHalvesUp) {
  const std::tuple<std::uint64_t, std::uint64_t, int> cases[] = {
      {0, 100, 0},       {1, 200, 1}, {994, 1000, 99}, {995, 1000, 100},
      {1000, 1000, 100}, {0, 0, 100}, {5, 1, 500}};
  for (auto [loaded, total, pct] : cases)
    EXPECT_EQ(shell::loadPercent(loaded, total), pct) << loaded << "/" << total;
}

// A fresh install through the ends of levels 1, 1 again, 4 and 5: the first score and time of a
// slot are stored and kept; selectCnt grows only at the first end of level 4.
TEST(SaveRecord, StoreSequenceFromAFreshInstall) {
  TempDir dir;
  Play p(&dir);
  p.finishLevel(1, 7);
  EXPECT_EQ(p.saved("selectCnt"), "4");
  EXPECT_EQ(p.saved("gameScore1"), "714285");
  EXPECT_EQ(p.saved("timeCount1"), "7");
  for (const char* k : {"gameScore2", "timeCount2", "strloc", "loc1", "loc2", "gameScore5"})
    EXPECT_EQ(p.saved(k), "none") << k;
  EXPECT_EQ(p.value("get coml.comlevel.levl5 frame"), "1");

  // Again, slower: the end scores lower, then the stored first values come back.
  p.finishLevel(1, 3);
  EXPECT_EQ(p.member("gameScore1"), "714285");
  EXPECT_EQ(p.member("timeCount1"), "7");
  EXPECT_EQ(p.saved("timeCount1"), "7");

  // A partial count of a level left through Menu is stored at the next end of another level.
  p.startLevel(2);
  p.ok("wait 3000");
  p.ok("tap options");
  p.ok("wait 600");
  p.ok("tap optionsPanel.menuBtn");
  p.ok("tap play_btn");
  p.finishLevel(4, 4);
  EXPECT_EQ(p.saved("selectCnt"), "5");
  EXPECT_EQ(p.saved("gameScore4"), "1250000");
  EXPECT_EQ(p.saved("timeCount2"), "3");
  EXPECT_EQ(p.saved("gameScore2"), "none");  // a score of 0 is never stored
  EXPECT_EQ(p.value("get coml.comlevel x"), "-2000");
  EXPECT_EQ(p.value("get coml.comlevel.levl5 frame"), "2");

  p.finishLevel(5, 2);
  EXPECT_EQ(p.saved("gameScore5"), "none");
  EXPECT_EQ(p.saved("timeCount5"), "none");
  // Level 5's result reaches the store at a later end of a level 1 to 4.
  p.ok("tap nextbtnn");
  p.ok("tap Again_btn");
  p.ok("tap play_btn");
  EXPECT_EQ(p.member("timeCount5"), "2");  // Replay keeps what has no stored value
  p.finishLevel(3, 1);
  EXPECT_EQ(p.saved("gameScore5"), "2500000");
  EXPECT_EQ(p.saved("timeCount5"), "2");
  EXPECT_EQ(p.saved("selectCnt"), "5");
}

// A relaunch reads every key back; each count goes on from its stored time.
TEST(SaveRecord, RelaunchReadsTheRecordBack) {
  TempDir dir;
  dir.writeRecord(R"({"strloc": 8, "loc1": "français", "loc2": 8, "selectCnt": 5.0,
                      "gameScore1": 714285, "timeCount1": 7, "gameScore7": 3, "timeCount7": 9})");
  Play p(&dir);
  EXPECT_EQ(p.member("strloc"), "8");
  EXPECT_EQ(p.member("loc1"), "français");
  EXPECT_EQ(p.member("loc2"), "8");
  EXPECT_EQ(p.member("selectCnt"), "5");
  EXPECT_EQ(p.member("gameScore1"), "714285");
  EXPECT_EQ(p.member("timeCount7"), "9");
  p.startLevel(1);
  p.ok("wait 2000");
  EXPECT_EQ(p.member("timeCount1"), "9");
}

struct BadValue {
  const char* record;
  const char* member;
  const char* keeps;
};
void PrintTo(const BadValue& c, std::ostream* os) {
  *os << c.record;
}

class BadRecord : public ::testing::TestWithParam<BadValue> {};

// A value of the wrong type or range is traced and not taken: the field keeps its value at
// creation, and the game plays on.
TEST_P(BadRecord, ValueIsTracedAndNotTaken) {
  TempDir dir;
  dir.writeRecord(GetParam().record);
  Play p(&dir);
  EXPECT_EQ(p.member(GetParam().member), GetParam().keeps);
  EXPECT_NE(p.lines("trace").find("save record: '"), std::string::npos);
  p.toStrip();
  EXPECT_EQ(p.value("get coml.comlevel.levl1 frame"), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadRecord,
    ::testing::Values(BadValue{R"({"strloc": 0})", "strloc", "1"},
                      BadValue{R"({"strloc": 23})", "strloc", "1"},
                      BadValue{R"({"strloc": 2.5})", "strloc", "1"},
                      BadValue{R"({"strloc": "2"})", "strloc", "1"},
                      BadValue{R"({"loc1": 4})", "loc1", "english"},
                      BadValue{R"({"loc2": 30})", "loc2", "1"},
                      BadValue{R"({"selectCnt": 0})", "selectCnt", "4"},
                      BadValue{R"({"selectCnt": 8})", "selectCnt", "4"},
                      BadValue{R"({"selectCnt": 4.5})", "selectCnt", "4"},
                      BadValue{R"({"selectCnt": true})", "selectCnt", "4"},
                      BadValue{R"({"gameScore3": -1})", "gameScore3", "0"},
                      BadValue{R"({"timeCount2": 1e12})", "timeCount2", "0"},
                      BadValue{R"({"timeCount6": "long"})", "timeCount6", "0"}),
    [](const auto& tc) { return std::string(tc.param.member) + "_" + std::to_string(tc.index); });

// A record that opens buttons with no level behind them still never shows an empty game screen.
TEST(SaveRecord, RecordWithAllButtonsOpenPlaysOn) {
  TempDir dir;
  dir.writeRecord(R"({"selectCnt": 7})");
  Play p(&dir);
  p.toStrip();
  EXPECT_EQ(p.value("get coml.comlevel x"), "-3000");
  p.ok("tap coml.comlevel.levl7");
  p.ok("wait 10");
  EXPECT_EQ(p.screen(), "levelpage");
}

}  // namespace
}  // namespace shelltest
