// The console's words: replies, paths, members, tapping, waiting and scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/session.hpp"
#include "platform/recording.hpp"

namespace {

// The document under test, with members of several kinds for get and set to work on. Its frame 1
// moves on to "title" after 500 ms, which gives `until` something to wait for.
class Doc : public rt::Clip {
 public:
  void construct() override {
    frame(1, [this] { after(500, [this] { gotoAndStop("title"); }); });
    find("button")->on(rt::EventType::Click, "count", [this](rt::Event&) { ++taps; });
  }
  void describe(rt::MemberTable& m) override {
    m.integer("taps", taps);
    m.text("name", label);
    m.clip("bgClip", level);
    m.real("ratio", ratio);
    m.integer("pick", pick, 1, 22);
    // Reads as 4 and ignores every write. The setter reports nothing, so only reading the value
    // back shows that a `set` failed.
    m.add(
        "stubborn", [] { return rt::Value(std::int64_t{4}); }, [](const rt::Value&) {});
  }
  int taps = 0;
  int pick = 1;
  std::string label = "hello";
  rt::ClipPtr level;
  double ratio = 0.58;
};

console::GameDef game() {
  auto lib = std::make_shared<rt::Library>();
  // The cover lies exactly over the button but is placed on frame 2 only, so the button can be
  // tapped on frame 1 and is blocked at "title". The third child has no name and is reached by
  // number.
  lib->load("c.json", R"({"document": "D", "symbols": [
    {"name": "D", "class": "Doc", "frames": 2, "labels": {"title": 2},
     "children": [{"name": "button", "symbol": "B", "x": 100, "y": 100},
                  {"name": "cover", "symbol": "B", "x": 100, "y": 100, "frames": 2},
                  {"symbol": "B", "x": 600, "y": 300}]},
    {"name": "B", "shape": {"box": [0, 0, 50, 50]}}]})");
  auto reg = std::make_shared<rt::Registry>();
  reg->add("Doc", [] { return std::make_shared<Doc>(); });
  // Doc must be registered before this, as link() is given the registry's names.
  lib->link(reg->names());
  return {lib, reg};
}

struct Console : ::testing::Test {
  // The process id keeps test processes running side by side out of each other's save folders.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("console_test_" + std::to_string(::getpid()));
  console::Options opt() {
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    return o;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Console, RepliesTable) {
  // All steps share this session, so their order matters. The tap has to come before "title"
  // brings in the cover, and the clock replies build on each other: 500 from the first `until`,
  // then 750 after `wait 250`.
  console::Session s(game(), opt());
  struct Step {
    const char* line;
    const char* reply;
  } steps[] = {
      {"screen", "ok #1"},
      {"# a comment gets no reply", nullptr},
      {"get @taps", "ok 0"},
      {"get @ratio", "ok 0.58"},
      {"get @bgClip", "ok none"},
      {"get @nothing", "error no member 'nothing'"},
      {"tap button", "ok"},
      {"expect @taps 1", "ok"},
      {"expect @taps 2", "error expected 2, got 1"},
      {"get button bounds", "ok 100 100 50 50"},
      {"get #2 x", "ok 600"},
      {"get missing.path exists", "ok false"},
      {"until screen title 1000", "ok 500"},
      {"until screen title 1000", "ok 0"},
      {"get button tappable", "ok false"},
      {"tap button", "error covered by cover"},
      {"get cover class", "ok -"},
      {"set @name world", "ok"},
      {"get @name", "ok world"},
      {"clock", "ok 500"},
      {"wait 250", "ok"},
      {"clock", "ok 750"},
      {"fps", "ok 30"},
      {"tapat 2000 10", "ok"},
      {"get save strloc", "ok none"},
      {"until @taps 5 100", "error timed out after 100 ms"},
      {"frobnicate", "error unknown command 'frobnicate'"},
      {"wait soon", "error not a number: 'soon'"},
      {"screenshot /tmp/x.png", "error no renderer"},
  };
  for (const auto& st : steps) {
    auto out = s.run(st.line);
    // A null reply means the command must print no line at all, which differs from a bare "ok".
    if (!st.reply) {
      EXPECT_TRUE(out.empty()) << st.line;
      continue;
    }
    ASSERT_FALSE(out.empty()) << st.line;
    EXPECT_EQ(out.back(), st.reply) << st.line;
  }
}

// What a member cannot hold, a target too far to walk to and bytes that would break a reply line
// are all answered with an error; the member keeps its value.
TEST_F(Console, RefusesWhatCannotBeDone) {
  console::Session s(game(), opt());
  // The lines are std::string because one of them contains a NUL byte, which would cut a C string
  // short; its length of 6 is therefore given explicitly. The numbers probe limits: 99999999999 is
  // beyond int while -2147483648 just fits, and `pick` takes 22 but neither 0 nor 23. Reading
  // `taps` after a refused `set` shows that the old value survived.
  struct Step {
    std::string line;
    std::string reply;
  } steps[] = {
      {"set @taps 99999999999", "error member 'taps' cannot hold 99999999999"},
      {"get @taps", "ok 0"},
      {"set @taps -2147483648", "ok"},
      {"set @taps none", "error member 'taps' cannot hold none"},
      {"get @taps", "ok -2147483648"},
      {"set @pick 23", "error member 'pick' cannot hold 23"},
      {"set @pick 0", "error member 'pick' cannot hold 0"},
      {"set @pick 22", "ok"},
      {"get @pick", "ok 22"},
      {"set @stubborn 3", "error member 'stubborn' cannot hold 3"},
      {"set @ratio 1e999", "error not a value for 'ratio': 1e999"},
      {"drag button 1e308 1e308", "error drag target 1e+308 1e+308 is too far off the stage"},
      {"drag button -1200 10", "error drag target -1200 10 is too far off the stage"},
      {"drag button 10 1400", "error drag target 10 1400 is too far off the stage"},
      {"drag button nan 10", "error not a number: 'nan'"},
      {"drag button 2294 -659", "ok"},
      {std::string("fro\0b\x01", 6), "error unknown command 'fro\\x00b\\x01'"},
      {"get @a\x1b[2J", "error no member 'a\\x1B[2J'"},
  };
  for (const auto& st : steps) {
    auto out = s.run(st.line);
    ASSERT_FALSE(out.empty()) << st.line;
    EXPECT_EQ(out.back(), st.reply) << st.line;
  }
}

// A timed-out `until` leaves the clock at its limit exactly, also between two frame ticks.
TEST_F(Console, UntilThatTimesOutStopsTheClockAtItsLimit) {
  console::Session s(game(), opt());
  // The times add up: 10 + 50 is 60, and another 0.5 makes 60.5. At 30 frames a second the ticks
  // near 60 fall at about 33.3 and 66.7, so a clock that moved only by whole ticks would miss it.
  // The last `until` is already true and uses no time.
  for (auto [line, reply] : {std::pair{"wait 10", "ok"},
                             {"until @taps 1 50", "error timed out after 50 ms"},
                             {"clock", "ok 60"},
                             {"until @taps 1 0.5", "error timed out after 0.5 ms"},
                             {"clock", "ok 60.5"},
                             {"until @taps 0 100", "ok 0"},
                             {"clock", "ok 60.5"}}) {
    auto out = s.run(line);
    ASSERT_FALSE(out.empty()) << line;
    EXPECT_EQ(out.back(), reply) << line;
  }
}

// The log keeps the newest calls when nobody reads it, says how many went, and shows every
// argument, the empty ones too.
TEST_F(Console, CallsAreBoundedAndShowEveryArgument) {
  console::Session s(game(), opt());
  // Reading the log empties it, so calls made while the session started do not count below.
  s.run("calls");
  // Three more than the log keeps, so c0 to c2 are dropped and c3 is the oldest left.
  for (int i = 0; i < 10003; ++i) s.calls().add("c" + std::to_string(i) + "()");
  std::string reply = s.run("calls").back();
  EXPECT_EQ(reply.substr(0, 25), "ok dropped(3)|c3()|c4()|c");
  // The 10000 kept calls and the dropped(3) entry make 10001 parts, hence 10000 separators.
  EXPECT_EQ(std::count(reply.begin(), reply.end(), '|'), 10000);
  EXPECT_EQ(reply.substr(reply.size() - 8), "c10002()");
  EXPECT_EQ(s.run("calls").back(), "ok");

  // A separate log, filled by the recorders directly without a session. The two lists given to
  // setup() come out as one flat argument list, and an empty text leaves its place between the
  // commas.
  auto log = std::make_shared<platform::CallLog>();
  platform::RecordingPrompt prompt(log);
  prompt.setup({"", "Rate This App", ""}, {0, 6});
  platform::RecordingApp app(log);
  app.stage({"", ""});
  EXPECT_EQ(log->take(),
            (std::vector<std::string>{"prompt.setup(, Rate This App, , 0, 6)", "app.stage(, )"}));
}

TEST_F(Console, TreePrintsNameClassFrameVisibleIndented) {
  console::Session s(game(), opt());
  auto out = s.run("tree");
  // Three clips and the closing "ok". The cover is missing because the document is still on frame
  // 1, and a dash stands for a name or class that is not there.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], "- Doc 1 true");
  EXPECT_EQ(out[1], "  button - 1 true");
  EXPECT_EQ(out[2], "  - - 1 true");
  EXPECT_EQ(out[3], "ok");
}

TEST_F(Console, ScriptStopsAtTheFirstErrorWithItsLine) {
  auto file = dir / "s.txt";
  std::filesystem::create_directories(dir);
  std::ofstream(file) << "screen\n\n# fine so far\nexpect @taps 3\nscreen\n";
  std::ostringstream out, err;
  EXPECT_EQ(console::runScript(game(), opt(), file.string(), out, err), 1);
  EXPECT_NE(err.str().find("s.txt:4: error expected 3, got 0"), std::string::npos) << err.str();
  std::ofstream(file) << "screen\nwait 10\n";
  // Fresh streams, so the first run's error text does not mix with the later runs.
  std::ostringstream out2, err2;
  EXPECT_EQ(console::runScript(game(), opt(), file.string(), out2, err2), 0);
  // A script that does not exist returns 1, the same code as a failed step.
  EXPECT_EQ(console::runScript(game(), opt(), (dir / "absent.txt").string(), out2, err2), 1);
}

// What cannot be read as a script fails with its whole name in the message, control bytes
// spelled out: a folder, a path through a file, a name with a NUL byte in it.
TEST_F(Console, ScriptThatCannotBeReadFails) {
  std::filesystem::create_directories(dir / "folder");
  std::ofstream(dir / "s.txt") << "screen\n";
  // Only the end of each message is listed, since the temporary folder in front of it differs
  // between machines. The explicit length of 6 keeps the NUL at the start of the suffix, and the
  // message must show it as \x00 and the newline as \x0A.
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {(dir / "folder").string(), "folder: is a folder, not a script"},
      {(dir / "s.txt" / "x").string(), "s.txt/x: cannot read the script"},
      {(dir / "s.txt").string() + std::string("\0.bak\n", 6),
       "s.txt\\x00.bak\\x0A: cannot read the script"},
  };
  for (const auto& c : cases) {
    // New streams for each case, so a message can only come from the run being checked.
    std::ostringstream out, err;
    EXPECT_EQ(console::runScript(game(), opt(), c.file, out, err), 1) << c.message;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(Console, MonkeyOnAQuietGameFindsNothing) {
  console::Session s(game(), opt());
  auto out = s.run("monkey 300");
  EXPECT_EQ(out.back(), "ok");
  // Doc leaves its level clip empty, so the level form is refused. The misspelled "levels" gets
  // the usage line instead.
  EXPECT_EQ(s.run("monkey 300 level").back(), "error no level is being played");
  EXPECT_EQ(s.run("monkey 300 levels").back(),
            "error usage: monkey N [level] (N from 0 to 10000000)");
}

}  // namespace
