// The console's words: replies, paths, members, tapping, waiting and scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/session.hpp"

namespace {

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
  }
  int taps = 0;
  std::string label = "hello";
  rt::ClipPtr level;
  double ratio = 0.58;
};

console::GameDef game() {
  auto lib = std::make_shared<rt::Library>();
  lib->load("c.json", R"({"document": "D", "symbols": [
    {"name": "D", "class": "Doc", "frames": 2, "labels": {"title": 2},
     "children": [{"name": "button", "symbol": "B", "x": 100, "y": 100},
                  {"name": "cover", "symbol": "B", "x": 100, "y": 100, "frames": 2},
                  {"symbol": "B", "x": 600, "y": 300}]},
    {"name": "B", "shape": {"box": [0, 0, 50, 50]}}]})");
  auto reg = std::make_shared<rt::Registry>();
  reg->add("Doc", [] { return std::make_shared<Doc>(); });
  lib->link(reg->names());
  return {lib, reg};
}

struct Console : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("console_test_" + std::to_string(::getpid()));
  console::Options opt() {
    console::Options o;
    o.saveDir = dir.string();
    o.strict = true;
    return o;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Console, RepliesTable) {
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
    if (!st.reply) {
      EXPECT_TRUE(out.empty()) << st.line;
      continue;
    }
    ASSERT_FALSE(out.empty()) << st.line;
    EXPECT_EQ(out.back(), st.reply) << st.line;
  }
}

TEST_F(Console, TreePrintsNameClassFrameVisibleIndented) {
  console::Session s(game(), opt());
  auto out = s.run("tree");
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
  std::ostringstream out2, err2;
  EXPECT_EQ(console::runScript(game(), opt(), file.string(), out2, err2), 0);
  EXPECT_EQ(console::runScript(game(), opt(), (dir / "absent.txt").string(), out2, err2), 1);
}

TEST_F(Console, MonkeyOnAQuietGameFindsNothing) {
  console::Session s(game(), opt());
  auto out = s.run("monkey 300");
  EXPECT_EQ(out.back(), "ok");
}

}  // namespace
