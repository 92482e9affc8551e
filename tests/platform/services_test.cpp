// The desktop stand-ins: settings checks, links, the ad placeholders and the rate dialog.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/desktop_services.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/stage_fit.hpp"

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes a folder of its own under /tmp and deletes it with all its contents when the test ends, so
// tests share no files.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the unique name over the X's in place, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/plat-svc-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    // With an error code, remove_all reports a failed removal there instead of throwing a
    // filesystem error out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Builds a whole settings text that is valid except for one field. `value` is raw JSON, so strings
// bring their own quotes; an empty `value` leaves the field out, and a name not in the map adds a
// setting.
std::string settingsWith(const std::string& field, const std::string& value) {
  std::string walk = "[", store = "[";
  for (int i = 1; i <= 5; ++i) walk += std::string(i > 1 ? "," : "") + "\"https://example.com/w" + std::to_string(i) + "\"";
  for (int i = 1; i <= 17; ++i) store += std::string(i > 1 ? "," : "") + "\"market://details?id=g" + std::to_string(i) + "\"";
  walk += "]";
  store += "]";
  std::map<std::string, std::string> f = {{"ad1PublisherId", "\"0123456789abcdef0123456789abcdef\""},
                                          {"ad2PublisherKey", "\"01234567-89ab-cdef-0123-456789abcdef\""},
                                          {"walkthrough", walk},
                                          {"store", store}};
  if (value.empty()) f.erase(field);
  else f[field] = value;
  std::string out = "// settings\n{";
  // The opening text is 13 characters long, so the first entry gets no comma; once it is in, the
  // size is past 14 and each later entry is preceded by one.
  for (const auto& [k, v] : f) out += (out.size() > 14 ? ", \"" : "\"") + k + "\": " + v;
  return out + "}";
}

}  // namespace

TEST(Settings, TheShippedFileIsValid) {
  auto s = SettingsFile::parse(readAll(fs::path(ESCAPE_SOURCE_DIR) / "assets/settings.jsonc"));
  EXPECT_TRUE(isPublisherId(s.get("ad1PublisherId")));
  EXPECT_TRUE(isPublisherKey(s.get("ad2PublisherKey")));
  // The parser spreads each list over numbered keys that count from 1: the first walkthrough link
  // is read as "walkthrough1". A number past the end, such as "store18" below, gives an empty
  // string.
  for (int i = 1; i <= kWalkthroughLinks; ++i) EXPECT_TRUE(openableLink(s.get("walkthrough" + std::to_string(i)))) << i;
  for (int i = 1; i <= kStoreLinks; ++i) EXPECT_TRUE(isLink(s.get("store" + std::to_string(i)))) << i;
  EXPECT_EQ(s.get("store18"), "");
}

TEST(Settings, EachBadSettingIsNamedWithItsForm) {
  struct Case {
    const char* field;
    std::string value;  // empty: the setting is left out
    const char* mustSay;
  };
  // Each case breaks one rule: upper-case digits, 31 digits instead of 32, a number for a string,
  // a missing field. The ungrouped key still has the 36 characters of a good one, split 12, 4, 4
  // and 13, so a check of length alone would let it pass.
  const Case cases[] = {
      {"ad1PublisherId", "\"0123456789ABCDEF0123456789ABCDEF\"", "32 lowercase hexadecimal digits"},
      {"ad1PublisherId", "\"0123456789abcdef0123456789abcde\"", "32 lowercase hexadecimal digits"},
      {"ad1PublisherId", "12", "ad1PublisherId"},
      {"ad1PublisherId", "", "is missing"},
      {"ad2PublisherKey", "\"01234567-89ab-cdef-0123-456789ABCDEF\"", "lowercase UUID"},
      {"ad2PublisherKey", "\"0123456789ab-cdef-0123-456789abcdef0\"", "groups of 8, 4, 4, 4 and 12"},
      {"walkthrough", "[\"https://a.b/1\"]", "list of 5 links"},
      {"walkthrough", "[\"https://a.b/1\",\"https://a.b/2\",\"https://a.b/3\",\"https://a.b/4\",\"not a link\"]", "entry 5"},
      {"store", "\"https://a.b\"", "list of 17 links"},
      {"extra", "1", "unknown setting \"extra\""},
  };
  for (const auto& c : cases) {
    try {
      SettingsFile::parse(settingsWith(c.field, c.value), "settings.jsonc");
      // Reached only when parse returns without throwing.
      ADD_FAILURE() << c.field << " = " << c.value << " was accepted";
    } catch (const SettingsError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(c.mustSay), std::string::npos) << msg;
      // rfind with position 0 can match only at the start, so this checks that the message begins
      // with the file name given to parse.
      EXPECT_EQ(msg.rfind("settings.jsonc: ", 0), 0u) << msg;
    }
  }
  // The counterpart of the cases above: the same builder with a well-formed value is accepted, so
  // those errors come from the changed field and not from the rest of the text.
  EXPECT_NO_THROW(SettingsFile::parse(settingsWith("ad1PublisherId", "\"ffffffffffffffffffffffffffffffff\"")));
  EXPECT_THROW(SettingsFile::parse("{ not json"), SettingsError);
}

TEST(Links, OnlyWebLinksOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched whatever its case and must stand at the very start, so a link can't
  // begin with a dash and look like an option. A host must follow the slashes, and a space or line
  // break anywhere refuses the link.
  const Case cases[] = {
      {"https://example.com/walkthrough/level1", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/x?a=1&b=2#frag", true},
      {"market://details?id=com.example.game", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(openableLink(c.url), c.opens) << c.url;
  // The command is a list of arguments, program first, with the link unquoted and unchanged in the
  // second place.
  EXPECT_EQ(linkCommand("xdg-open", "https://e.com/?q=$(x)"), (std::vector<std::string>{"xdg-open", "https://e.com/?q=$(x)"}));
}

// The browser launcher gets the link as one argument, untouched by any shell.
TEST(Links, TheLinkReachesTheLauncherAsOneArgument) {
  TempDir d;
  fs::path script = d.path / "fake-open";
  fs::path out = d.path / "args";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out.string() << "'; done\n";
  fs::permissions(script, fs::perms::owner_all);
  std::vector<std::string> trace;
  DesktopLinks links([&](const std::string& l) { trace.push_back(l); }, script.string());
  // Were this text to pass through a shell, the $(id>...) part would create the file "pwned",
  // whose absence is checked below.
  std::string url = "https://example.com/a?b=1&c=$(id>" + (d.path / "pwned").string() + ");d='e'`id`|x&&y";
  links.open(url);
  links.open("market://details?id=x");
  // The launcher runs as a separate process, and its end is noticed through reap(). The wait is
  // bounded at 200 rounds of 10 ms, about two seconds.
  for (int i = 0; i < 200 && links.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    links.reap();
  }
  EXPECT_EQ(links.running(), 0u) << "finished launchers are collected";
  EXPECT_EQ(readAll(out), url + "\n") << (trace.empty() ? "" : trace[0]);
  EXPECT_FALSE(fs::exists(d.path / "pwned"));
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_NE(trace[1].find("not opened"), std::string::npos) << trace[1];

  DesktopLinks missing([&](const std::string& l) { trace.push_back(l); }, (d.path / "no-such-program").string());
  missing.open("https://example.com");
  EXPECT_NE(trace.back().find("not opened"), std::string::npos) << trace.back();
}

TEST(App, ProcessorFamilies) {
  EXPECT_EQ(architectureOf("x86_64"), "x86");
  EXPECT_EQ(architectureOf("i686"), "x86");
  EXPECT_EQ(architectureOf("aarch64"), "ARM");
  EXPECT_EQ(architectureOf("armv7l"), "ARM");
  // A processor name outside the two families comes back as it was given.
  EXPECT_EQ(architectureOf("riscv64"), "riscv64");
}

TEST(StageFit, ExactFitStretchesEachAxisAndMapsThePointerBack) {
  struct Case {
    int ww, wh;
    double px, py, x, y;
  };
  // Each axis is scaled on its own, design = pointer * design size / window size. In the 800x600
  // window, 400 * 1147 / 800 = 573.5 and 300 * 659 / 600 = 329.5.
  const Case cases[] = {
      {1147, 659, 100, 200, 100, 200},          // design size
      {2294, 659, 1147, 329.5, 573.5, 329.5},   // wider: x only
      {1147, 1318, 10, 1318, 10, 659},          // taller: y only
      {1920, 1080, 1920, 0, 1147, 0},           // a common screen, corner to corner
      {800, 600, 400, 300, 573.5, 329.5},       // smaller, centre to centre
  };
  for (const auto& c : cases) {
    StageFit f{1147, 659, c.ww, c.wh};
    double x = 0, y = 0;
    f.toDesign(c.px, c.py, x, y);
    EXPECT_NEAR(x, c.x, 1e-9) << c.ww << "x" << c.wh;
    EXPECT_NEAR(y, c.y, 1e-9) << c.ww << "x" << c.wh;
    // The way back: design coordinates times the scale must land on the pointer's place in the
    // window.
    EXPECT_NEAR(f.scaleX() * c.x, c.px, 1e-9);
    EXPECT_NEAR(f.scaleY() * c.y, c.py, 1e-9);
  }
  StageFit f{1147, 659, 1920, 1080};
  double x = 0, y = 0;
  // Touch positions are fractions of the window, so its size drops out: 0.5 * 1147 = 573.5 and 1.0
  // * 659 = 659.
  f.touchToDesign(0.5, 1.0, x, y);
  EXPECT_DOUBLE_EQ(x, 573.5);
  EXPECT_DOUBLE_EQ(y, 659);
}

namespace {
struct Stage {
  Overlay overlay;
  std::vector<std::string> trace;
  std::int64_t now = 1'000'000;
  rt::Rect rect{0, 0, 1147, 659};
  TraceFn fn() {
    return [this](const std::string& l) { trace.push_back(l); };
  }
  // Plays the part of the main loop: takes the callbacks queued on the overlay and runs them
  // outside the call that queued them.
  void runPosted(std::vector<std::string>& log) {
    for (auto& f : overlay.takePosted()) f();
    (void)log;
  }
};
}  // namespace

TEST(Ads, TheBannerLetsTapsThroughAndTheFullScreenAdTakesOneTap) {
  Stage st;
  DesktopAds1 ads(st.overlay, st.fn(), st.rect);
  ads.start("0123456789abcdef0123456789abcdef");
  ads.banner("bottom");
  ASSERT_TRUE(st.overlay.showing("ad1.banner"));
  const auto& b = st.overlay.panels().back().box;
  EXPECT_DOUBLE_EQ(b.y + b.h, 659);
  // A sliver along the edge, so the inventory strip above it stays in view.
  EXPECT_LE(b.h, 8);
  EXPECT_LT(st.overlay.panels().back().alpha, 0.5);
  // The pointer calls return true when the overlay keeps the event and false when it goes on to
  // the game. The three places are the two ends and the middle of the banner.
  for (double x : {1.0, 573.0, 1146.0}) {
    EXPECT_FALSE(st.overlay.pointerDown(x, 656)) << "a tap on the banner still reaches the game";
    EXPECT_FALSE(st.overlay.pointerUp(x, 656));
  }
  // Whoever got the press gets its release. Here the game has the press, so the release goes to it
  // although the ad now covers the stage, and it doesn't dismiss the ad: the next press is still
  // taken.
  EXPECT_FALSE(st.overlay.pointerDown(10, 10));  // a press in the game, and then the ad comes
  ads.interstitial();
  EXPECT_FALSE(st.overlay.pointerUp(10, 10)) << "the game's press is released in the game";
  EXPECT_TRUE(st.overlay.pointerDown(10, 10));
  EXPECT_TRUE(st.overlay.pointerMove(20, 20));
  EXPECT_TRUE(st.overlay.pointerUp(20, 20)) << "the release of the dismissing tap is the overlay's too";
  EXPECT_FALSE(st.overlay.showing("ad1.interstitial"));
  EXPECT_TRUE(st.overlay.showing("ad1.banner")) << "the banner stays for the run";
  EXPECT_FALSE(st.overlay.pointerDown(10, 10));
}

TEST(Ads, TheIdleAdSendsShownThenHiddenAfterATapOrFiveSeconds) {
  for (bool byTap : {true, false}) {
    Stage st;
    // The clock is passed in, so the five seconds can be tested without waiting for them.
    DesktopAds2 ads(st.overlay, st.fn(), st.rect, [&] { return st.now; });
    std::vector<std::string> log;
    ads.onShown = [&] { log.push_back("shown"); };
    ads.onHidden = [&] { log.push_back("hidden"); };
    ads.show();
    EXPECT_TRUE(log.empty()) << "notices never run inside the call that asked for the ad";
    st.runPosted(log);
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    ads.show();  // asked again while showing: one ad, one pair of notices
    if (byTap) {
      st.overlay.pointerDown(500, 300);
      st.overlay.pointerUp(500, 300);
    } else {
      ASSERT_TRUE(st.overlay.nextDue());
      // The due time is absolute: 1'000'000 + 5'000'000 = 6'000'000. One microsecond earlier the
      // ad must still stand, and at that very time it must go.
      EXPECT_EQ(*st.overlay.nextDue(), st.now + 5'000'000);
      st.overlay.advance(st.now + 4'999'999);
      EXPECT_TRUE(st.overlay.showing("ad2"));
      st.overlay.advance(st.now + 5'000'000);
    }
    EXPECT_FALSE(st.overlay.showing("ad2"));
    st.runPosted(log);
    // The exact list also shows that the second show() queued no further notice.
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden"})) << (byTap ? "tap" : "time");
  }
}

TEST(RatePrompt, ThreeButtonsAndTheRatedStateInAFileOfItsOwn) {
  TempDir d;
  fs::path file = d.path / "rate-prompt.json";
  struct Case {
    int button;
    bool rated;
  };
  // "Don't ask again" counts as rated just like "Rate Now"; only "Ask Me Later" leaves the
  // question open.
  for (Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
    // The file outlives each round, so without this the answer to one button would still be there
    // for the next.
    fs::remove(file);
    Stage st;
    {
      DesktopPrompt p(st.overlay, st.fn(), st.rect, file);
      p.setup({"", "Rate This App", "If you like this app, please rate it!", "Rate Now", "Ask Me Later", "Don't ask again"},
              {0, 6, 0});
      EXPECT_FALSE(p.rated());
      p.show("Rate This App", "Please rate my app!");
      ASSERT_TRUE(st.overlay.showing("prompt"));
      const auto& panel = st.overlay.panels().back();
      ASSERT_EQ(panel.buttons.size(), 3u);
      EXPECT_EQ(panel.buttons[0].text, "Rate Now");
      EXPECT_EQ(panel.buttons[1].text, "Ask Me Later");
      EXPECT_EQ(panel.buttons[2].text, "Don't ask again");
      EXPECT_TRUE(st.overlay.pointerDown(5, 5)) << "the dialog holds the pointer";
      st.overlay.pointerUp(5, 5);
      EXPECT_TRUE(st.overlay.showing("prompt")) << "a tap beside the buttons answers nothing";
      // The box is copied, since the tap on it closes the panel that holds it.
      rt::Rect b = panel.buttons[static_cast<std::size_t>(c.button)].box;
      st.overlay.pointerDown(b.x + 5, b.y + 5);
      st.overlay.pointerUp(b.x + 5, b.y + 5);
      EXPECT_FALSE(st.overlay.showing("prompt"));
      EXPECT_EQ(p.rated(), c.rated) << "button " << c.button;
    }
    // A new overlay and a new prompt share only the file with the first ones, so the answer can
    // only have come from disk.
    Stage again;
    DesktopPrompt p(again.overlay, again.fn(), again.rect, file);
    EXPECT_EQ(p.rated(), c.rated) << "after a restart, button " << c.button;
  }
}
