// The save store on disk: typed round trip, atomic flush, damaged files, failed flushes, crashes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/file_store.hpp"

namespace fs = std::filesystem;
using platform::FileStore;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/plat-store-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<fs::path> setAside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt") != std::string::npos) out.push_back(e.path());
  return out;
}

}  // namespace

TEST(Store, EveryTypeSurvivesAReopen) {
  TempDir d;
  platform::FileStoreFactory f(d.path);
  {
    auto s = f.open("Derev");
    s->set("strloc", std::int64_t{5});
    s->set("selectCnt", 4.0);
    s->set("half", 0.58);
    s->set("loc1", std::string("עִברִית \"quoted\"\n"));
    s->set("big", std::int64_t{5'000'000'000});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s->stored("strloc"))) << "nothing is on disk before a flush";
    ASSERT_TRUE(s->flush());
  }
  auto s = f.open("Derev");
  EXPECT_EQ(s->get("strloc"), rt::Value(std::int64_t{5}));
  EXPECT_EQ(s->get("half"), rt::Value(0.58));
  EXPECT_EQ(s->get("loc1"), rt::Value(std::string("עִברִית \"quoted\"\n")));
  EXPECT_EQ(s->get("big"), rt::Value(std::int64_t{5'000'000'000}));
  // A real with a whole value stays a real: the type is part of the record.
  EXPECT_TRUE(std::holds_alternative<double>(s->get("selectCnt")));
  EXPECT_FALSE(s->has("absent"));
  EXPECT_EQ(s->stored("strloc"), rt::Value(std::int64_t{5}));
  EXPECT_EQ(f.fileFor("Derev"), d.path / "Derev.json");
}

TEST(Store, NamesNeverLeaveTheSaveFolder) {
  TempDir d;
  platform::FileStoreFactory f(d.path);
  for (const char* bad : {"../escape", "a/b", "", "x\n"}) EXPECT_EQ(f.fileFor(bad).parent_path(), d.path) << bad;
}

TEST(Store, AFlushCutOffBeforeTheRenameLeavesTheOldRecord) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  {
    FileStore s(file);
    s.set("gameScore1", std::int64_t{100});
    ASSERT_TRUE(s.flush());
  }
  std::vector<std::string> notes;
  FileStore s(file, [&](const std::string& l) { notes.push_back(l); });
  s.fault = [](std::string_view step) { return step == "rename"; };
  s.set("gameScore1", std::int64_t{200});
  EXPECT_FALSE(s.flush());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("retry"), std::string::npos) << notes[0];
  // What a crash at that moment leaves: the old record, whole.
  EXPECT_EQ(FileStore(file).get("gameScore1"), rt::Value(std::int64_t{100}));
  EXPECT_EQ(s.stored("gameScore1"), rt::Value(std::int64_t{100}));
}

TEST(Store, AFailedFlushIsRetriedAtTheNextWrite) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  std::vector<std::string> notes;
  FileStore s(file, [&](const std::string& l) { notes.push_back(l); });
  bool diskFull = true;
  s.fault = [&](std::string_view step) { return diskFull && step == "write"; };
  s.set("timeCount1", std::int64_t{42});
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(s.flushPending());
  EXPECT_FALSE(fs::exists(file));
  s.set("timeCount2", std::int64_t{7});  // still failing: traced again, still pending
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_TRUE(s.flushPending());
  diskFull = false;
  s.set("timeCount3", std::int64_t{9});  // the disk has room again: this write brings all to disk
  EXPECT_FALSE(s.flushPending());
  FileStore again(file);
  EXPECT_EQ(again.get("timeCount1"), rt::Value(std::int64_t{42}));
  EXPECT_EQ(again.get("timeCount3"), rt::Value(std::int64_t{9}));
  for (const auto& e : fs::directory_iterator(d.path))
    EXPECT_EQ(e.path().filename(), "Derev.json") << "no temporary file is left behind";
}

TEST(Store, DamagedFilesAreSetAsideAndTheGameStartsFromDefaults) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"torn", "{\"strloc\": 3, \"selectCnt\""},
      {"not an object", "[1, 2, 3]"},
      {"binary", std::string("\x00\xff\xfe garbage", 11)},
  };
  for (const auto& c : cases) {
    TempDir d;
    fs::path file = d.path / "Derev.json";
    writeFile(file, c.bytes);
    std::vector<std::string> notes;
    FileStore s(file, [&](const std::string& l) { notes.push_back(l); });
    EXPECT_FALSE(s.has("strloc")) << c.what;
    ASSERT_EQ(notes.size(), 1u) << c.what;
    EXPECT_NE(notes[0].find("set aside"), std::string::npos) << c.what << ": " << notes[0];
    auto aside = setAside(d.path);
    ASSERT_EQ(aside.size(), 1u) << c.what;
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << c.what << ": kept as it was";
    // The next save is a fresh, good record.
    s.set("strloc", std::int64_t{2});
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(FileStore(file).get("strloc"), rt::Value(std::int64_t{2})) << c.what;
  }
}

TEST(Store, ASecondDamagedFileDoesNotReplaceTheFirstSetAside) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  writeFile(file, "first");
  FileStore a(file, [](const std::string&) {});
  writeFile(file, "second");
  FileStore b(file, [](const std::string&) {});
  EXPECT_EQ(setAside(d.path).size(), 2u);
}

// A writer killed at random moments: every record left on disk is whole, and it is one of the
// records the writer flushed.
TEST(Store, TheRecordSurvivesAKilledWriter) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  std::mt19937 rng(7);
  std::int64_t lastSeen = -1;
  for (int round = 0; round < 12; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      FileStore s(file, [](const std::string&) {});
      rt::Value v = s.get("n");
      std::int64_t n = std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
      for (;;) {
        ++n;
        // Every key carries the same number, so a torn or mixed record shows.
        for (int k = 1; k <= 7; ++k) s.set("timeCount" + std::to_string(k), n);
        s.set("n", n);
        s.set("pad", std::string(static_cast<std::size_t>(n % 4000), 'x'));
        s.flush();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 30000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::vector<std::string> notes;
    FileStore s(file, [&](const std::string& l) { notes.push_back(l); });
    EXPECT_TRUE(notes.empty()) << "round " << round << ": " << (notes.empty() ? "" : notes[0]);
    if (!s.has("n")) continue;  // killed before its first flush
    std::int64_t n = std::get<std::int64_t>(s.get("n"));
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(s.get("timeCount" + std::to_string(k)), rt::Value(n)) << "round " << round;
    EXPECT_EQ(std::get<std::string>(s.get("pad")).size(), static_cast<std::size_t>(n % 4000));
    EXPECT_GE(n, lastSeen) << "a flushed record never goes back";
    lastSeen = n;
  }
  EXPECT_GT(lastSeen, 0) << "the writer never got a flush done";
  FileStore tidy(file);
  for (const auto& e : fs::directory_iterator(d.path))
    EXPECT_EQ(e.path().filename(), "Derev.json") << "temporary files of dead writers are cleared";
}
