/*
 * Implements the game's service interfaces on the desktop and writes what happens to a trace. Ads
 * and the rate dialog are built as panels and given to the shared Overlay, which later calls back
 * through onTap and onClose. Those callbacks hold the service's address, so a service must outlive
 * its panels and posted work. Links start a separate launcher process, whose pid is kept until it
 * has been collected.
 */
#include "platform/desktop_services.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

// Handed to the launcher so that it inherits the game's environment; POSIX leaves this declaration
// to the program.
extern char** environ;

namespace platform {

namespace {

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  // The separator depends on the text so far: "a" and "b" give "a, b", while empty leading parts
  // leave no comma.
  for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

void say(const TraceFn& trace, const std::string& line) {
  if (trace) trace(line);
}

constexpr double kBannerHeight = 6;  // design units

}  // namespace

void TraceBuffer::add(const std::string& line) {
  if (sink_) sink_(line);
  else early_.push_back(line);
}

void TraceBuffer::attach(TraceFn sink) {
  // The sink is in place before the replay, so a line added during it goes straight to the sink.
  // An empty sink leaves the early lines waiting for a later attach.
  sink_ = std::move(sink);
  if (!sink_) return;
  for (const auto& l : std::exchange(early_, {})) sink_(l);
}

ClockFn steadyClock() {
  return [] {
    // A monotonic clock, so setting the system time cannot shorten or stretch a panel's life.
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
}

// First ad service --------------------------------------------------------------------------

void DesktopAds1::start(const std::string& publisherId) { say(trace_, "ad1: started with publisher id " + publisherId); }

void DesktopAds1::banner(const std::string& where) {
  // A thin, faint strip on the very edge of the stage that lets taps through: the inventory strip
  // sits at the bottom, and a placeholder must never hide an item or a control from the player.
  OverlayPanel p;
  p.id = "ad1.banner";
  const double h = kBannerHeight;
  // Anything but "top" means the bottom: a stage from y 0 with height 600 puts the strip at 594.
  const double y = where == "top" ? stage_.y : stage_.y + stage_.h - h;
  p.box = {stage_.x, y, stage_.w, h};
  p.fill = 0x6a8dba;
  p.alpha = 0.35;
  p.outline = false;
  overlay_.show(std::move(p));
  say(trace_, "ad1: banner at the " + where);
}

void DesktopAds1::interstitial() {
  OverlayPanel p;
  p.id = "ad1.interstitial";
  p.box = stage_;
  p.modal = true;
  p.dismissOnTap = true;
  p.fill = 0x1d3557;
  p.alpha = 0.92;
  p.title = "full-screen ad";
  p.message = "tap to close";
  overlay_.show(std::move(p));
  say(trace_, "ad1: full-screen ad");
}

// Second ad service -------------------------------------------------------------------------

void DesktopAds2::logLevel(const std::string& level) { say(trace_, "ad2: log level " + level); }
void DesktopAds2::key(const std::string& publisherKey) { say(trace_, "ad2: publisher key " + publisherKey); }
void DesktopAds2::cache() { say(trace_, "ad2: ads cached"); }

void DesktopAds2::show() {
  // Showing the id again would replace the panel and post a hidden notice for an ad that is still
  // wanted on screen.
  if (overlay_.showing("ad2")) {
    say(trace_, "ad2: an ad is already showing");
    return;
  }
  OverlayPanel p;
  p.id = "ad2";
  p.box = stage_;
  p.modal = true;
  p.dismissOnTap = true;
  p.fill = 0x3c1f4f;
  p.alpha = 0.92;
  p.title = "idle ad";
  p.message = "tap to close (closes by itself after five seconds)";
  // Overlay::advance compares this with the time it is given, so its caller must use the same
  // clock.
  p.closeAtUs = clock_() + kShowUs;
  // The notices reach the game after the handler that asked for the ad, as a real service's do.
  p.onClose = [this] {
    overlay_.post([this] {
      if (onHidden) onHidden();
    });
  };
  overlay_.show(std::move(p));
  // Queued at once, while the hidden notice is queued only on closing, so shown comes first. The
  // handler is looked up when the notice runs, not now.
  overlay_.post([this] {
    if (onShown) onShown();
  });
  say(trace_, "ad2: idle ad");
}

// Rate prompt -------------------------------------------------------------------------------

DesktopPrompt::DesktopPrompt(Overlay& overlay, TraceFn trace, rt::Rect stage, std::filesystem::path stateFile)
    : overlay_(overlay), trace_(trace), stage_(stage), state_(std::move(stateFile), trace) {}

void DesktopPrompt::setup(const std::vector<std::string>& texts, const std::vector<int>& numbers) {
  // The set-up's texts end with the three button captions.
  if (texts.size() >= 3) buttons_.assign(texts.end() - 3, texts.end());
  std::vector<std::string> all = texts;
  for (int n : numbers) all.push_back(std::to_string(n));
  say(trace_, "prompt: set up (" + joined(all) + ")");
}

void DesktopPrompt::launch() { say(trace_, "prompt: launch"); }

bool DesktopPrompt::rated() {
  rt::Value v = state_.get("rated");
  // A missing value or one of another type counts as not rated.
  auto b = std::get_if<bool>(&v);
  return b && *b;
}

void DesktopPrompt::answer(bool rated) {
  overlay_.close("prompt");
  // Asking later stores nothing, so rated() keeps its earlier answer.
  if (!rated) return;
  state_.set("rated", true);
  state_.flush();
}

void DesktopPrompt::show(const std::string& title, const std::string& message) {
  OverlayPanel p;
  p.id = "prompt";
  double w = 560, h = 250;
  p.box = {stage_.x + (stage_.w - w) / 2, stage_.y + (stage_.h - h) / 2, w, h};
  // With dismissOnTap left false, a tap beside the buttons is swallowed and the dialog stays.
  p.modal = true;
  p.fill = 0x2b2b2b;
  p.alpha = 0.96;
  p.title = title;
  p.message = message;
  double bw = 160, bh = 48, gap = 20;
  // Three buttons and two gaps take 520 of the 560 units, leaving 20 on each side. The buttons
  // start 20, 200 and 380 from the box's left edge, 178 below its top.
  double x0 = p.box.x + (w - 3 * bw - 2 * gap) / 2, y = p.box.y + h - bh - 24;
  // Rate Now and Don't ask again both end the asking; Ask Me Later only closes the dialog.
  const bool ends[3] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    OverlayButton b;
    b.text = i < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(i)] : "";
    b.box = {x0 + i * (bw + gap), y, bw, bh};
    bool end = ends[i];
    std::string caption = b.text;
    // Captures copies, since the loop's variables are gone by the time of the tap. The answer
    // closes the panel that holds this function, which works because pointerUp runs a copy.
    b.onTap = [this, end, caption] {
      say(trace_, "prompt: " + caption);
      answer(end);
    };
    p.buttons.push_back(std::move(b));
  }
  overlay_.show(std::move(p));
  say(trace_, "prompt: shown (" + title + ", " + message + ")");
}

// Links -------------------------------------------------------------------------------------

bool openableLink(const std::string& url) {
  auto sep = url.find("://");
  if (sep == std::string::npos || url.size() > 2048) return false;
  std::string scheme = url.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  std::size_t hostStart = sep + 3;
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') return false;
  // Refuses spaces, control characters and DEL; bytes from 0x80 up, as in UTF-8 text, pass.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

std::vector<std::string> linkCommand(const std::string& program, const std::string& url) { return {program, url}; }

// One pass without waiting: a launcher still running is left to itself.
DesktopLinks::~DesktopLinks() { reap(); }

void DesktopLinks::reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   pid_t r = ::waitpid(pid, &status, WNOHANG);
                                   // waitpid gives 0 while the launcher runs, which keeps it
                                   // listed. ECHILD means there is no such child left to collect,
                                   // so its pid is dropped too.
                                   return r == pid || (r < 0 && errno == ECHILD);
                                 }),
                  children_.end());
}

void DesktopLinks::open(const std::string& url) {
  // Each open first collects launchers that have finished, so they do not pile up as zombies.
  reap();
  if (!openableLink(url)) {
    say(trace_, "link not opened (only http and https links open in the browser): " + url);
    return;
  }
  std::vector<std::string> args = linkCommand(program_, url);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn call
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The launcher gets no terminal input, so it can never wait on the game's console.
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, program_.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawnp returns the error number itself, so errno is not consulted. Zero means the
  // launcher started, not that a page was shown.
  if (rc != 0) {
    say(trace_, "link not opened (" + program_ + ": " + std::strerror(rc) + "): " + url);
    return;
  }
  children_.push_back(pid);
  say(trace_, "link opened in the browser: " + url);
}

// Application -------------------------------------------------------------------------------

void DesktopApp::keepAwake() {
  if (onKeepAwake) onKeepAwake();
  say(trace_, "app: keep awake");
}

void DesktopApp::stage(const std::vector<std::string>& settings) { say(trace_, "app: stage " + joined(settings)); }

std::string architectureOf(const std::string& machine) {
  // The last test takes names such as "i386" and "i686"; the second character may be anything.
  if (machine == "x86_64" || machine == "amd64" || (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86"))
    return "x86";
  // Prefix tests, so "armv7l" and "arm64" both give "ARM".
  if (machine.rfind("arm", 0) == 0 || machine.rfind("aarch64", 0) == 0) return "ARM";
  return machine;
}

std::string DesktopApp::cpuArchitecture() {
  struct utsname u {};
  if (::uname(&u) != 0) return "unknown";
  return architectureOf(u.machine);
}

}  // namespace platform
