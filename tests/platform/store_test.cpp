// The save store on disk: typed round trip, atomic flush, damaged files, failed flushes, crashes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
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

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The folder's entries by name, sorted, without the lock file that every store takes.
std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != "save.lock") out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Runs `fn` in a child process; false when it has not finished within `ms`: a store that hangs
// on a pipe or reads a device without end must fail the test, not stall it.
bool finishesWithin(int ms, const std::function<void()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    fn();
    ::_exit(0);
  }
  for (int waited = 0; waited < ms; waited += 10) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return false;
}

// Runs `fn` as a user without privileges (in a child when this process is root, where file
// permissions would not bind) and returns its result.
int unprivileged(const std::function<int()>& fn) {
  if (::geteuid() != 0) return fn();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

struct Noted {
  std::vector<std::string> lines;
  platform::TraceFn fn() {
    return [this](const std::string& l) { lines.push_back(l); };
  }
  bool mentions(const std::string& what) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
  }
};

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
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s->stored("strloc")))
        << "nothing is on disk before a flush";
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
  for (const char* bad : {"../escape", "a/b", "", "x\n"})
    EXPECT_EQ(f.fileFor(bad).parent_path(), d.path) << bad;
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
  EXPECT_EQ(entries(d.path), std::vector<std::string>{"Derev.json"})
      << "no temporary file is left behind";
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
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes)
        << c.what << ": kept as it was";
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
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 30000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::vector<std::string> notes;
    FileStore s(file, [&](const std::string& l) { notes.push_back(l); });
    EXPECT_TRUE(notes.empty()) << "round " << round << ": " << (notes.empty() ? "" : notes[0]);
    if (!s.has("n")) continue;  // killed before its first flush
    std::int64_t n = std::get<std::int64_t>(s.get("n"));
    for (int k = 1; k <= 7; ++k)
      EXPECT_EQ(s.get("timeCount" + std::to_string(k)), rt::Value(n)) << "round " << round;
    EXPECT_EQ(std::get<std::string>(s.get("pad")).size(), static_cast<std::size_t>(n % 4000));
    EXPECT_GE(n, lastSeen) << "a flushed record never goes back";
    lastSeen = n;
  }
  EXPECT_GT(lastSeen, 0) << "the writer never got a flush done";
  FileStore tidy(file);
  EXPECT_EQ(entries(d.path), std::vector<std::string>{"Derev.json"})
      << "temporary files of dead writers are cleared";
}

// Things at the save's place that are no save: none is read (a pipe would hang the start, a
// device read without end), the game starts from defaults, and the next flush puts a record
// there where it can.
TEST(Store, OddFilesAreNotReadAndTheGameStartsFromDefaults) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* noted;
    bool setAside;     // a regular file that is no record is kept as a copy
    bool flushWrites;  // the next flush leaves a good record at the save's place
  };
  const Case cases[] = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "a pipe",
       false, true},
      {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "a device", false, true},
      {"2 MiB",
       [](const fs::path& f) {
         writeFile(f, "{\"strloc\": \"" + std::string(2 << 20, 'x') + "\"}");
       },
       "larger than", true, true},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "a folder", false, false},
      {"a loop of links",
       [](const fs::path& f) {
         fs::create_symlink(f.filename().string() + ".b", f);
         fs::create_symlink(f.filename(), fs::path(f.string() + ".b"));
       },
       "loop", false, true},
  };
  for (const auto& c : cases) {
    TempDir d;
    fs::path file = d.path / "Derev.json";
    c.make(file);
    // The first look runs in a child that must be done in time; it leaves its notes outside.
    TempDir out;
    fs::path notesFile = out.path / "notes";
    ASSERT_TRUE(finishesWithin(3000, [&] {
      std::ofstream n(notesFile);
      FileStore s(file, [&](const std::string& l) { n << l << "\n"; });
      n << (s.has("strloc") ? "READ" : "") << "\n";
    })) << c.what;
    std::string notes = readText(notesFile);
    EXPECT_NE(notes.find(c.noted), std::string::npos) << c.what << ": " << notes;
    EXPECT_EQ(notes.find("READ"), std::string::npos) << c.what;
    FileStore s(file, [](const std::string&) {});
    EXPECT_EQ(setAside(d.path).size(), c.setAside ? 1u : 0u) << c.what;
    if (c.setAside) {
      EXPECT_GT(fs::file_size(setAside(d.path)[0]), std::uintmax_t{2 << 20}) << c.what;
    }
    s.set("strloc", std::int64_t{3});
    EXPECT_EQ(s.flush(), c.flushWrites) << c.what;
    EXPECT_EQ(FileStore(file, [](const std::string&) {}).get("strloc"),
              c.flushWrites ? rt::Value(std::int64_t{3}) : rt::Value{})
        << c.what;
    if (!c.flushWrites) {
      EXPECT_TRUE(fs::is_directory(file)) << c.what << ": left as it is";
    }
  }
}

// A save this user may not read is said to be so, is not taken for damaged, and no flush replaces
// it: whoever owns it can still mend its permissions and have the progress back.
TEST(Store, ASaveThatMayNotBeReadIsLeftAlone) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  const std::string record = "{\"strloc\": 7}\n";
  writeFile(file, record);
  fs::permissions(file, fs::perms::none);
  fs::permissions(d.path, fs::perms::all);
  int result = unprivileged([&] {
    Noted notes;
    FileStore s(file, notes.fn());
    if (s.has("strloc")) return 1;
    if (!notes.mentions("permission denied")) return 2;
    if (notes.mentions("set aside")) return 3;
    s.set("strloc", std::int64_t{2});
    if (s.flush()) return 4;
    if (!s.flushPending()) return 5;
    return 0;
  });
  EXPECT_EQ(result, 0) << "1: read, 2: not said, 3: set aside, 4: replaced, 5: no retry";
  EXPECT_TRUE(setAside(d.path).empty());
  EXPECT_EQ(readText(file), record);
}

// A save that is a link keeps its link: the record is read from and written to the file it
// points to, in another folder too.
TEST(Store, ALinkedSaveKeepsItsLink) {
  TempDir d, elsewhere;
  fs::path file = d.path / "Derev.json", target = elsewhere.path / "mine.json";
  writeFile(target, "{\"strloc\": 4}");
  fs::create_symlink(target, file);
  FileStore s(file);
  EXPECT_EQ(s.get("strloc"), rt::Value(std::int64_t{4}));
  s.set("loc2", std::int64_t{9});
  ASSERT_TRUE(s.flush());
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), target);
  EXPECT_EQ(FileStore(target).get("loc2"), rt::Value(std::int64_t{9}));
  EXPECT_EQ(entries(elsewhere.path), std::vector<std::string>{"mine.json"});
}

// Two instances on one save folder (a window and a console): each flush puts in the keys that
// instance set, into the record as it is then, so neither loses the other's progress.
TEST(Store, TwoInstancesKeepEachOthersKeys) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  {
    FileStore first(file);
    first.set("selectCnt", 4.0);
    ASSERT_TRUE(first.flush());
  }
  FileStore window(file), console(file);
  window.set("strloc", std::int64_t{3});
  ASSERT_TRUE(window.flush());
  console.set("gameScore1", std::int64_t{500});
  console.set("selectCnt", 5.0);
  ASSERT_TRUE(console.flush());
  window.set("loc2", std::int64_t{3});
  ASSERT_TRUE(window.flush());
  FileStore after(file);
  EXPECT_EQ(after.get("strloc"), rt::Value(std::int64_t{3}));
  EXPECT_EQ(after.get("loc2"), rt::Value(std::int64_t{3}));
  EXPECT_EQ(after.get("gameScore1"), rt::Value(std::int64_t{500}));
  EXPECT_EQ(after.get("selectCnt"), rt::Value(5.0))
      << "the window never set it, so it does not write back its old copy";
  EXPECT_EQ(window.get("gameScore1"), rt::Value(std::int64_t{500}))
      << "after a flush the store holds the merged record";
}

// The same between processes flushing at once: the folder's lock keeps every last value.
TEST(Store, ProcessesFlushingAtOnceLoseNothing) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  constexpr int kRounds = 150;
  std::vector<pid_t> kids;
  for (const char* key : {"a", "b", "c"}) {
    pid_t pid = ::fork();
    if (pid == 0) {
      FileStore s(file, [](const std::string&) {});
      for (std::int64_t n = 1; n <= kRounds; ++n) {
        s.set(key, n);
        if (!s.flush()) ::_exit(1);
      }
      ::_exit(0);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  FileStore s(file);
  for (const char* key : {"a", "b", "c"})
    EXPECT_EQ(s.get(key), rt::Value(std::int64_t{kRounds})) << key;
}

// What the game does not know stays in the record as it was written; a number that fits no value
// of the game is refused (never wrapped), said, and kept too.
TEST(Store, UnknownValuesSurviveAWrite) {
  struct Case {
    const char* key;
    std::string raw;
    bool outOfRange;
  };
  const Case cases[] = {
      {"future", "{\"a\": [1, 2, {\"b\": null}], \"c\": \"d\"}", false},
      {"list", "[1, 2.5, \"x\", [], {}]", false},
      {"nothing", "null", false},
      {"deep", std::string(200, '[') + std::string(200, ']'), false},
      {"gameScore1", "18446744073709551615", true},
      {"timeCount1", "-9223372036854775809", true},
      {"timeCount2", "123456789012345678901234567890", true},
      {"selectCnt", "3e333", true},
      {"tiny", "-1e-400", true},
  };
  TempDir d;
  fs::path file = d.path / "Derev.json";
  std::string text = "{\"strloc\": 2";
  for (const auto& c : cases) text += ",\n  \"" + std::string(c.key) + "\":   " + c.raw;
  writeFile(file, text + "}");
  Noted notes;
  FileStore s(file, notes.fn());
  EXPECT_EQ(s.get("strloc"), rt::Value(std::int64_t{2}));
  for (const auto& c : cases) {
    EXPECT_FALSE(s.has(c.key)) << c.key << " is nothing the game can take";
    EXPECT_EQ(notes.mentions("'" + std::string(c.key) + "'"), c.outOfRange) << c.key;
  }
  EXPECT_TRUE(notes.mentions("out of range"));
  s.set("strloc", std::int64_t{5});
  ASSERT_TRUE(s.flush());
  FileStore again(file, [](const std::string&) {});
  EXPECT_EQ(again.get("strloc"), rt::Value(std::int64_t{5}));
  std::string written = readText(file);
  for (const auto& c : cases)
    EXPECT_NE(written.find("\"" + std::string(c.key) + "\": " + c.raw), std::string::npos)
        << c.key << " in\n"
        << written;
  EXPECT_EQ(again.record().kept.size(), std::size(cases));
  // A game value written over an unknown one replaces it.
  again.set("gameScore1", std::int64_t{10});
  ASSERT_TRUE(again.flush());
  EXPECT_EQ(FileStore(file, [](const std::string&) {}).get("gameScore1"),
            rt::Value(std::int64_t{10}));
}

TEST(Store, ASetAsideCopyNeverReplacesAnEarlierOne) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  auto copy = [&](int n) {
    return fs::path(file.string() + ".corrupt" + (n == 1 ? "" : std::to_string(n)));
  };
  for (int n = 1; n <= 120; ++n) writeFile(copy(n), std::to_string(n));
  writeFile(file, "damaged");
  FileStore s(file, [](const std::string&) {});
  EXPECT_EQ(readText(copy(121)), "damaged");
  for (int n : {1, 2, 99, 100, 120}) EXPECT_EQ(readText(copy(n)), std::to_string(n));
}

// A temporary file is only ever there while a flush holds the folder's lock, so one found under
// the lock is a dead writer's, whatever number it carries (0, one out of any process's range,
// one that a later process has taken).
TEST(Store, DeadWritersTemporaryFilesAreClearedWhateverTheirNumber) {
  TempDir d;
  fs::path file = d.path / "Derev.json";
  for (const char* n :
       {"0", "1", "99999999999", "4294967297", "00012", "123456789012345678901234567890"})
    writeFile(file.string() + ".tmp" + n, "{}");
  writeFile(file.string() + ".tmpnote", "not ours");
  FileStore s(file);
  EXPECT_EQ(entries(d.path), std::vector<std::string>{"Derev.json.tmpnote"});
}
