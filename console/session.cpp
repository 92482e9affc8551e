/*
 * Turns lines of text into actions on a running game and gives back reply lines. A session owns
 * one runtime built on recording services; run() splits a line into words, dispatch() carries out
 * the command, and run() then performs the work that is due, gathers runtime errors and writes the
 * final "ok" or "error" line. Commands find their targets through resolve() and member(), and taps
 * go through pointFor(), which looks for a point where the clip really takes the hit. Time moves
 * when a command advances it, as wait, until and monkey do. The two functions at the end feed a
 * session from a stream or from a script file.
 */
#include "console/session.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/file_store.hpp"

namespace console {

using rt::ClipPtr;

// What a command hands back to run(), which prints `lines` first and then one closing line made
// from `ok` and `value`. An empty value gives a bare "ok" or "error".
struct Session::Reply {
  bool ok = true;
  std::string value;               // "ok VALUE" / "error VALUE"
  std::vector<std::string> lines;  // printed before the final line
  static Reply good(std::string v = {}) { return {true, std::move(v), {}}; }
  static Reply bad(std::string v) { return {false, std::move(v), {}}; }
};

namespace {

// Splits on runs of white space and knows no quotes, so a word cannot hold a space. It follows
// that no word is empty, which lets callers read w[0][0] without a test.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) out.push_back(w);
  return out;
}

// The whole word must be a number: "12px" stops short of the end and fails. from_chars also reads
// "inf" and "nan", which the isfinite test turns away, so later range checks can rely on ordinary
// numbers.
bool toNumber(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Takes whole numbers from 0 up. "3.5" leaves text unread, "-1" fails the sign test, and a number
// too large for long long comes back with an error code.
bool toCount(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// Words echoed in an error keep every byte, control bytes spelled out, so a reply stays one line
// and shows what was really sent.
std::string shown(std::string_view s) {
  // For example, an escape byte becomes the four characters \x1B. Bytes from 0x80 up pass
  // unchanged, so UTF-8 text stays readable; the cast to unsigned char keeps them from turning
  // negative and passing for control bytes.
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", b);
      out += esc;
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

// The buttons that take the player out of the level being played: `monkey N level` leaves them be.
constexpr const char* kLevelExits[] = {"optionsPanel.menuBtn", "optionsPanel.levelSelectBtn",
                                       "gamesClose_mc.yes_btn"};

// A drag target farther than one stage off any edge is a typing error, and its walk of 10-unit
// steps would hold the console for minutes; within that reach a drag takes at most a few hundred.
constexpr int kMaxDragSteps = 1000;

// The label if the current frame has one, else its number, as in "#3". The commands screen and
// scene, until and the monkey compare this text, so its form is part of what scripts rely on.
std::string frameName(const rt::Clip& c) {
  std::string l = c.frameLabel();
  return l.empty() ? "#" + std::to_string(c.currentFrame()) : l;
}

// One line in a fixed order: colour, alpha, blurX, blurY, strength, quality. The mask drops bits
// above the 24 of the colour, so it prints as exactly six hex digits.
std::string glowText(const rt::Clip& c) {
  if (!c.glow) return "none";
  char col[16];
  std::snprintf(col, sizeof col, "0x%06X", static_cast<unsigned>(c.glow->color & 0xFFFFFF));
  return std::string(col) + " " + rt::formatNumber(c.glow->alpha) + " " + rt::formatNumber(c.glow->blurX) + " " +
         rt::formatNumber(c.glow->blurY) + " " + rt::formatNumber(c.glow->strength) + " " + std::to_string(c.glow->quality);
}

}  // namespace

// launch() is called from the body because it reads opt_, log_ and game_, and game_ is the last
// member declared, so it is built after the others.
Session::Session(const GameDef& game, const Options& opt, Screenshotter shot)
    : opt_(opt), shot_(std::move(shot)), log_(std::make_shared<platform::CallLog>()), monkeySeed_(opt.seed), game_(game) {
  launch();
}

// A launch as on a device, on the session's save folder: the earlier run is gone, with whatever
// it had not flushed.
void Session::launch() {
  const Options& opt = opt_;
  // The old runtime is destroyed before new stores are made on the same folder. From here until
  // the new runtime is assigned rt_ is null, which is why the trace callback below tests it.
  rt_.reset();
  pressed_ = false;
  rt::Services s;
  std::filesystem::path dir = opt.saveDir.empty() ? platform::FileStoreFactory::userDataDir() : std::filesystem::path(opt.saveDir);
  s.stores = std::make_shared<platform::FileStoreFactory>(dir, [this](const std::string& l) {
    if (rt_) rt_->trace(l);
  });
  s.settings = opt.settings;
  // The recorders are new at each launch but write to the same log_, so calls made before a
  // restart stay in the one log with those made after it.
  s.sound = std::make_shared<platform::RecordingSound>(log_);
  s.ads1 = std::make_shared<platform::RecordingAds1>(log_);
  // ads2_ and prompt_ are also kept as members so that adshown, adhidden and rated can reach the
  // objects the current runtime was given. They must be replaced together with the runtime.
  ads2_ = std::make_shared<platform::RecordingAds2>(log_);
  s.ads2 = ads2_;
  prompt_ = std::make_shared<platform::RecordingPrompt>(log_);
  s.prompt = prompt_;
  s.links = std::make_shared<platform::RecordingLinks>(log_);
  s.app = std::make_shared<platform::RecordingApp>(log_);
  // The seed is the same at each launch, so a restart begins the random sequence anew.
  s.random = std::make_shared<platform::SeededRandom>(opt.seed);
  s.load = std::make_shared<platform::InstantLoad>(1);
  rt_ = std::make_unique<rt::Runtime>(game_.library, game_.registry, s);
  rt_->startDocument();
  rt_->runDue();
  // Errors of the start are dropped here unless the session is strict. In a strict session they
  // stay queued and fail the first command that runs.
  if (!opt_.strict) rt_->takeErrors();
}

Session::~Session() = default;

// A clip that resolves but is off the stage gives null, just as a missing one does, so callers
// need a single test.
ClipPtr Session::playedLevel() const {
  ClipPtr l = resolve("bgClip");
  return l && l->onStage() ? l : nullptr;
}

// Walks a dotted path one segment at a time from the document. In "a.#2.b", "a" is looked up by
// name, "#2" is the second child of that clip, counted from 1, and "b" is looked up in it. The
// first segment that finds nothing ends the walk with null.
ClipPtr Session::resolve(const std::string& path) const {
  ClipPtr doc = rt_->document();
  if (!doc || path.empty()) return nullptr;
  ClipPtr cur;
  std::size_t pos = 0;
  bool first = true;
  while (pos <= path.size()) {
    std::size_t dot = path.find('.', pos);
    std::string seg = path.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    ClipPtr at = first ? doc : cur;
    ClipPtr next;
    if (seg.size() > 1 && seg[0] == '#') {
      long long n = 0;
      // The range is checked before the subtraction, so "#0" or a number past the last child finds
      // nothing instead of indexing outside the list.
      if (toCount(seg.substr(1), n) && n >= 1 && static_cast<std::size_t>(n) <= at->children().size())
        next = at->children()[static_cast<std::size_t>(n - 1)];
    } else {
      next = at->find(seg);
      // The first segment may also name a document member that holds a clip. This lets a path
      // begin with a clip the document refers to even when the search by name does not find it;
      // later segments have no such second try.
      if (!next && first) {
        if (auto* e = doc->members().find(seg)) {
          rt::Value v = e->get();
          if (auto c = std::get_if<ClipPtr>(&v)) next = *c;
        }
      }
    }
    if (!next) return nullptr;
    cur = next;
    first = false;
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  return cur;
}

// The last dot parts the holder's path from the member's name: "bgClip.inventoryIds" looks up
// inventoryIds on the clip bgClip. Without a dot the holder is the document.
std::optional<rt::Value> Session::member(const std::string& name) const {
  ClipPtr doc = rt_->document();
  if (!doc) return std::nullopt;
  std::size_t dot = name.rfind('.');
  ClipPtr holder = doc;
  std::string last = name;
  if (dot != std::string::npos) {
    holder = resolve(name.substr(0, dot));
    last = name.substr(dot + 1);
    // A missing holder gives an empty value, while an unknown name on a present holder gives
    // nullopt. cmdGet turns the second into an error but not the first, so a script can ask about
    // a level member while there is no level.
    if (!holder) return rt::Value{};
  }
  const auto* e = holder->members().find(last);
  if (!e) return std::nullopt;
  return e->get();
}

// Searches for a stage point whose hit lands on the clip or inside it. x and y are written on
// success alone; on failure `why` holds the reason to show.
bool Session::pointFor(const ClipPtr& c, double& x, double& y, std::string& why, bool quick) const {
  why = "not tappable";
  if (!c || !c->visibleOnStage()) return false;
  rt::Rect b = c->stageBounds();
  rt::Rect stage{0, 0, rt_->library().stageWidth(), rt_->library().stageHeight()};
  // The bounds are cut to the stage so the grid below spends no points outside it. A clip with no
  // area left on the stage is refused at once.
  double x0 = std::max(b.x, stage.x), y0 = std::max(b.y, stage.y);
  double x1 = std::min(b.x + b.w, stage.w), y1 = std::min(b.y + b.h, stage.h);
  if (x1 <= x0 || y1 <= y0) return false;
  ClipPtr coverer;
  auto tryAt = [&](double px, double py) {
    ClipPtr h = rt_->hitTest(px, py);
    if (h && c->contains(h.get())) {
      x = px;
      y = py;
      return true;
    }
    // Remembers the first clip found in the way. A parent of the wanted clip does not count, since
    // being hit through to the parent does not mean something lies on top.
    if (h && !coverer && !h->contains(c.get())) coverer = h;
    return false;
  };
  if (tryAt(b.x + b.w / 2, b.y + b.h / 2)) return true;
  // Finer grids follow when the centre fails, for clips that are mostly covered or oddly shaped.
  // Points sit in the middle of their cells: across 0 to 100 with n = 5 they are 10, 30, 50, 70
  // and 90. A full failure costs up to 1 + 25 + 289 + 1681 hit tests, so `quick` stops after the
  // first grid.
  for (int n : {5, 17, 41}) {
    if (quick && n > 5) break;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (tryAt(x0 + (x1 - x0) * (i + 0.5) / n, y0 + (y1 - y0) * (j + 0.5) / n)) return true;
  }
  if (coverer) why = "covered by " + coverer->path();
  return false;
}

// Gives the property as text, or an error text with `ok` false. "exists" comes before the null
// test because it is the one property with an answer for a missing clip.
std::string Session::prop(const ClipPtr& c, const std::string& p, bool& ok) const {
  ok = true;
  if (p == "exists") return c ? "true" : "false";
  if (!c) {
    ok = false;
    // cmdGet compares against this exact text to add the path to the message, so the two must
    // change together.
    return "no clip";
  }
  if (p == "frame") return std::to_string(c->currentFrame());
  if (p == "label") return frameName(*c);
  if (p == "visible") return c->visible ? "true" : "false";
  if (p == "alpha") return rt::formatNumber(c->alpha);
  if (p == "x") return rt::formatNumber(c->x);
  if (p == "y") return rt::formatNumber(c->y);
  if (p == "scaleX") return rt::formatNumber(c->scaleX);
  if (p == "scaleY") return rt::formatNumber(c->scaleY);
  if (p == "text") return c->text;
  if (p == "playing") return c->isPlaying() ? "true" : "false";
  if (p == "glow") return glowText(*c);
  if (p == "tappable") {
    double x, y;
    std::string why;
    return pointFor(c, x, y, why) ? "true" : "false";
  }
  if (p == "bounds") {
    rt::Rect b = c->stageBounds();
    return rt::formatNumber(b.x) + " " + rt::formatNumber(b.y) + " " + rt::formatNumber(b.w) + " " + rt::formatNumber(b.h);
  }
  if (p == "class") {
    std::string n = c->className();
    return n.empty() ? "-" : n;
  }
  ok = false;
  return "unknown property '" + p + "'";
}

// Walks parents before children and adds one line for each clip: name, class, frame, visibility,
// indented two spaces per level. "-" stands for an empty name or class, so the columns keep their
// places.
std::string Session::treeLines(const ClipPtr& c, int depth, std::vector<std::string>& out) const {
  std::string cls = c->className();
  out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + (c->name().empty() ? "-" : c->name()) + " " +
                (cls.empty() ? "-" : cls) + " " + std::to_string(c->currentFrame()) + " " + (c->visible ? "true" : "false"));
  for (const auto& k : c->children()) treeLines(k, depth + 1, out);
  return {};
}

// The move comes first so that the pointer is already over the target when the press arrives, as
// with the hover and press commands.
void Session::tapAt(double x, double y) {
  rt_->pointerMove(x, y);
  rt_->pointerDown(x, y);
  rt_->pointerUp(x, y);
}

// Checks the condition now, then after each tick up to the limit, then once more at the limit
// itself. With 100 ms and ticks due at 40, 80 and 120, it looks at 0, 40, 80 and 100. A condition
// that already holds answers 0 without moving the clock.
std::string Session::waitUntil(const std::function<bool()>& holds, double ms, bool& ok) {
  rt::Micros start = rt_->now();
  rt::Micros limit = start + static_cast<rt::Micros>(std::llround(ms * 1000));
  for (;;) {
    if (holds()) {
      ok = true;
      return rt::formatNumber(static_cast<double>(rt_->now() - start) / 1000.0);
    }
    rt::Micros next = rt_->nextTickDue();
    if (next > limit) break;
    rt_->advance(next - rt_->now());
    // In a strict session a runtime error ends the wait early. The time-out text that may follow
    // does not reach the user, because run() replaces the reply with the error.
    if (opt_.strict && rt_->hasErrors()) break;
  }
  if (rt_->now() < limit && !(opt_.strict && rt_->hasErrors())) rt_->advance(limit - rt_->now());
  ok = holds();
  if (ok) return rt::formatNumber(static_cast<double>(rt_->now() - start) / 1000.0);
  return "timed out after " + rt::formatNumber(ms) + " ms";
}

// Shared by get, expect and until. `value` carries the bare text for comparison, and is meaningful
// when the reply is ok.
Session::Reply Session::cmdGet(const std::vector<std::string>& w, std::string& value) {
  // w: the words after the command: "@NAME", "save KEY" or "PATH PROP".
  if (w.empty()) return Reply::bad("usage: PATH PROP, @NAME or save KEY");
  if (w[0][0] == '@') {
    auto v = member(w[0].substr(1));
    if (!v) return Reply::bad("no member '" + w[0].substr(1) + "'");
    value = rt::formatValue(*v);
    return Reply::good(value);
  }
  if (w[0] == "save") {
    if (w.size() < 2) return Reply::bad("usage: save KEY");
    auto store = rt_->services().stores->open("Derev");
    value = rt::formatValue(store->stored(w[1]));
    return Reply::good(value);
  }
  if (w.size() < 2) return Reply::bad("usage: PATH PROP");
  bool ok = true;
  value = prop(resolve(w[0]), w[1], ok);
  if (!ok) return Reply::bad(value == "no clip" ? "no clip at '" + w[0] + "'" : value);
  return Reply::good(value);
}

// Expects at least one word, which run() ensures. The helpers below throw invalid_argument for bad
// input, and run() turns that into an error reply, so commands can use their results without
// further tests.
Session::Reply Session::dispatch(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  auto need = [&](std::size_t n, const char* usage) {
    // n counts the words after the command: need(2) accepts "tapat 10 20", which is three words.
    if (w.size() != n + 1) throw std::invalid_argument(std::string("usage: ") + cmd + " " + usage);
  };
  auto num = [&](const std::string& s) {
    double d = 0;
    if (!toNumber(s, d)) throw std::invalid_argument("not a number: '" + s + "'");
    return d;
  };
  auto clipAt = [&](const std::string& path) {
    ClipPtr c = resolve(path);
    if (!c) throw std::invalid_argument("no clip at '" + path + "'");
    return c;
  };

  if (cmd == "wait") {
    need(1, "MS");
    double ms = num(w[1]);
    if (ms < 0 || ms > 1e9) return Reply::bad("wait takes 0 to 1000000000 ms");
    // The clock counts microseconds, so 2.5 ms becomes 2500. The upper limit above is about eleven
    // and a half days of game time.
    rt_->advance(static_cast<rt::Micros>(std::llround(ms * 1000)));
    return Reply::good();
  }
  if (cmd == "tap" || cmd == "press" || cmd == "hover") {
    need(1, "PATH");
    ClipPtr c = clipAt(w[1]);
    double x, y;
    std::string why;
    if (!pointFor(c, x, y, why)) return Reply::bad(why);
    if (cmd == "hover") {
      rt_->pointerMove(x, y);
    } else if (cmd == "press") {
      rt_->pointerMove(x, y);
      rt_->pointerDown(x, y);
      // The pointer stays down until a release command, so hover commands in between move it while
      // pressed.
      pressed_ = true;
    } else {
      tapAt(x, y);
    }
    return Reply::good();
  }
  if (cmd == "release") {
    need(0, "");
    // Lifts the pointer where it last was; the command takes no place of its own.
    rt_->pointerUp(rt_->pointerX(), rt_->pointerY());
    pressed_ = false;
    return Reply::good();
  }
  if (cmd == "tapat" || cmd == "hoverat") {
    need(2, "X Y");
    double x = num(w[1]), y = num(w[2]);
    if (cmd == "tapat") tapAt(x, y);
    else rt_->pointerMove(x, y);
    return Reply::good();
  }
  if (cmd == "drag") {
    if (w.size() != 3 && w.size() != 4) return Reply::bad("usage: drag PATH X Y | drag PATH TOPATH");
    ClipPtr c = clipAt(w[1]);
    double x0, y0, tx, ty;
    std::string why;
    if (!pointFor(c, x0, y0, why)) return Reply::bad(why);
    // Four words give a point in stage units; three give a clip, and its centre is the target.
    // That clip need not be tappable, as nothing here tests it.
    if (w.size() == 4) {
      tx = num(w[2]);
      ty = num(w[3]);
    } else {
      rt::Rect b = clipAt(w[2])->stageBounds();
      tx = b.x + b.w / 2;
      ty = b.y + b.h / 2;
    }
    const double W = rt_->library().stageWidth(), H = rt_->library().stageHeight();
    // The finite test is needed beside the range: a target that is not a number compares false
    // with every limit and would pass.
    if (!std::isfinite(tx) || !std::isfinite(ty) || tx < -W || tx > 2 * W || ty < -H || ty > 2 * H)
      return Reply::bad("drag target " + rt::formatNumber(tx) + " " + rt::formatNumber(ty) +
                        " is too far off the stage");
    rt_->pointerMove(x0, y0);
    rt_->pointerDown(x0, y0);
    double dist = std::hypot(tx - x0, ty - y0);
    // One move for each 10 units begun: 95 units give 10 moves of 9.5. A drag to its own start
    // still makes one move. Clamping is done on the double, before the conversion to int.
    int steps = static_cast<int>(
        std::clamp(std::ceil(dist / 10.0), 1.0, static_cast<double>(kMaxDragSteps)));
    for (int i = 1; i <= steps; ++i) rt_->pointerMove(x0 + (tx - x0) * i / steps, y0 + (ty - y0) * i / steps);
    rt_->pointerUp(tx, ty);
    return Reply::good();
  }
  if (cmd == "key") {
    need(1, "back | NAME");
    bool suppressed = rt_->keyDown(w[1]);
    // An unhandled back key leaves the app, as the platform would do. The app service is a
    // recorder, so the exit goes to it and does not end the session.
    if (w[1] == "back" && !suppressed) rt_->services().app->exit();
    return Reply::good();
  }
  if (cmd == "deactivate") {
    need(0, "");
    rt_->deactivate();
    return Reply::good();
  }
  if (cmd == "activate") {
    need(0, "");
    rt_->activate();
    return Reply::good();
  }
  if (cmd == "adshown" || cmd == "adhidden") {
    need(0, "");
    // Work already due runs before the handler is looked at, so a handler set by that work is the
    // one called. With none set the command does nothing and still answers ok.
    rt_->runDue();
    auto& fn = cmd == "adshown" ? ads2_->onShown : ads2_->onHidden;
    if (fn) rt_->guarded(cmd, fn);
    return Reply::good();
  }
  if (cmd == "rated") {
    need(1, "yes | no");
    if (w[1] != "yes" && w[1] != "no") return Reply::bad("usage: rated yes | no");
    // Sets the answer the prompt will give; the command itself does not open a prompt.
    prompt_->answer = w[1] == "yes";
    return Reply::good();
  }
  if (cmd == "get") {
    std::string v;
    return cmdGet({w.begin() + 1, w.end()}, v);
  }
  if (cmd == "set") {
    need(2, "@NAME VALUE");
    if (w[1].size() < 2 || w[1][0] != '@') return Reply::bad("usage: set @NAME VALUE");
    std::string name = w[1].substr(1);
    ClipPtr holder = rt_->document();
    std::string last = name;
    if (auto dot = name.rfind('.'); dot != std::string::npos) {
      holder = resolve(name.substr(0, dot));
      last = name.substr(dot + 1);
    }
    const rt::MemberTable::Entry* e = holder ? holder->members().find(last) : nullptr;
    if (!e) return Reply::bad("no member '" + name + "'");
    if (!e->set) return Reply::bad("member '" + name + "' is read-only");
    rt::Value cur = e->get();
    // The word is read in the light of the member's present value. An empty result means it did
    // not fit, except for "none", which asks for the empty value.
    rt::Value v = rt::parseValueLike(w[2], cur);
    if (std::holds_alternative<std::monostate>(v) && w[2] != "none") return Reply::bad("not a value for '" + name + "': " + w[2]);
    e->set(v);
    // A member that cannot hold the value ignores it or keeps a cut of it: say so, and leave the
    // member as it was.
    if (e->get() != v) {
      if (e->get() != cur) e->set(cur);
      return Reply::bad("member '" + name + "' cannot hold " + w[2]);
    }
    return Reply::good();
  }
  if (cmd == "expect") {
    std::vector<std::string> args(w.begin() + 1, w.end());
    if (args.size() < 2) return Reply::bad("usage: expect PATH PROP VALUE | @NAME VALUE | save KEY VALUE");
    // The value is whatever follows the name, so it may have several words: "expect a text Hello
    // big world" has five arguments, of which three are the value, rejoined with single spaces.
    // After "@NAME" the value starts one word earlier.
    std::size_t valueWords = (args[0][0] == '@') ? args.size() - 1 : args.size() - 2;
    if (args[0][0] != '@' && args.size() < 3) return Reply::bad("usage: expect PATH PROP VALUE");
    std::vector<std::string> what(args.begin(), args.end() - static_cast<std::ptrdiff_t>(valueWords));
    std::string expected;
    for (auto it = args.end() - static_cast<std::ptrdiff_t>(valueWords); it != args.end(); ++it)
      expected += (expected.empty() ? "" : " ") + *it;
    std::string got;
    Reply r = cmdGet(what, got);
    if (!r.ok) return r;
    if (got != expected) return Reply::bad("expected " + expected + ", got " + got);
    return Reply::good();
  }
  if (cmd == "until") {
    if (w.size() < 4) return Reply::bad("usage: until PATH PROP VALUE MS | @NAME VALUE MS | screen LABEL MS | scene LABEL MS");
    // The time is the last word and is taken off before the rest is read as for expect.
    double ms = num(w.back());
    if (ms < 0 || ms > 1e9) return Reply::bad("until takes 0 to 1000000000 ms");
    std::vector<std::string> args(w.begin() + 1, w.end() - 1);
    std::function<bool()> holds;
    if (args[0] == "screen" || args[0] == "scene") {
      if (args.size() != 2) return Reply::bad("usage: until screen LABEL MS");
      std::string want = args[1];
      bool scene = args[0] == "scene";
      // The clip is looked up afresh at each check, so the wait goes on working when a level is
      // replaced or does not exist yet.
      holds = [this, want, scene] {
        ClipPtr c = scene ? playedLevel() : rt_->document();
        return c && frameName(*c) == want;
      };
    } else {
      std::size_t valueWords = args[0][0] == '@' ? args.size() - 1 : args.size() - 2;
      if (args[0][0] != '@' && args.size() < 3) return Reply::bad("usage: until PATH PROP VALUE MS");
      std::vector<std::string> what(args.begin(), args.end() - static_cast<std::ptrdiff_t>(valueWords));
      std::string expected;
      for (auto it = args.end() - static_cast<std::ptrdiff_t>(valueWords); it != args.end(); ++it)
        expected += (expected.empty() ? "" : " ") + *it;
      // A lookup that fails counts as not yet true, so a script can wait for a clip that will
      // appear later. The price is that a misspelt path ends in a time-out instead of an error.
      holds = [this, what, expected] {
        std::string got;
        return cmdGet(what, got).ok && got == expected;
      };
    }
    bool ok = false;
    std::string r = waitUntil(holds, ms, ok);
    return ok ? Reply::good(r) : Reply::bad(r);
  }
  if (cmd == "screen") {
    need(0, "");
    ClipPtr d = rt_->document();
    return d ? Reply::good(frameName(*d)) : Reply::bad("no document");
  }
  if (cmd == "scene") {
    need(0, "");
    ClipPtr l = playedLevel();
    return l ? Reply::good(frameName(*l)) : Reply::bad("no level");
  }
  if (cmd == "clock") {
    need(0, "");
    return Reply::good(rt::formatNumber(rt_->nowMs()));
  }
  if (cmd == "fps") {
    need(0, "");
    return Reply::good(rt::formatNumber(rt_->fps()));
  }
  if (cmd == "inventory") {
    need(0, "");
    auto v = member("bgClip.inventoryIds");
    // Covers both cases member() tells apart: no such member on the level, and no level to hold
    // it.
    if (!v || std::holds_alternative<std::monostate>(*v)) return Reply::bad("no level with an inventory");
    return Reply::good(rt::formatValue(*v));
  }
  if (cmd == "calls") {
    need(0, "");
    std::string out;
    // Calls are joined with "|". If the log had to drop some, the reply begins with their number,
    // as in "dropped(3)|...", so a script sees that the list is not whole.
    if (std::size_t dropped = log_->dropped()) out = "dropped(" + std::to_string(dropped) + ")";
    for (const auto& c : log_->take()) out += (out.empty() ? "" : "|") + c;
    return Reply::good(out);
  }
  if (cmd == "tree") {
    if (w.size() > 2) return Reply::bad("usage: tree [PATH]");
    ClipPtr c = w.size() == 2 ? clipAt(w[1]) : rt_->document();
    Reply r = Reply::good();
    if (c) treeLines(c, 0, r.lines);
    return r;
  }
  if (cmd == "trace") {
    need(0, "");
    Reply r = Reply::good();
    r.lines = rt_->takeTrace();
    return r;
  }
  if (cmd == "screenshot") {
    need(1, "FILE");
    if (!shot_) return Reply::bad("no renderer");
    // Brings the game up to date before drawing, so the picture shows the result of work already
    // due.
    rt_->runDue();
    std::string err = shot_(*rt_, w[1]);
    return err.empty() ? Reply::good() : Reply::bad(err);
  }
  if (cmd == "monkey") {
    long long n = 0;
    // The limit on n also makes the later conversion to int exact. toCount sits in the middle of
    // the test on purpose: n is compared after it has been read.
    if ((w.size() != 2 && !(w.size() == 3 && w[2] == "level")) || !toCount(w[1], n) || n > 10000000)
      return Reply::bad("usage: monkey N [level] (N from 0 to 10000000)");
    bool inLevel = w.size() == 3;
    if (inLevel) {
      ClipPtr d = rt_->document();
      // Without this check a monkey held to the level would report leaving it at its first step,
      // though it had not been there.
      if (!d || frameName(*d) != "addlevel" || !resolve("bgClip"))
        return Reply::bad("no level is being played");
    }
    return monkey(static_cast<int>(n), inLevel);
  }
  if (cmd == "restart") {
    need(0, "");
    launch();
    return Reply::good();
  }
  if (cmd == "quit") {
    need(0, "");
    // The reply to quit is still returned; the loops that feed the session see the flag before
    // they read the next line.
    quit_ = true;
    return Reply::good();
  }
  return Reply::bad("unknown command '" + cmd + "'");
}

// Makes n random events and stops at the first runtime error, in strict sessions and others alike.
// The reply names the step and the event that led to it.
Session::Reply Session::monkey(int n, bool inLevel) {
  // The seed grows by one with each monkey command, so a second one differs from the first while a
  // whole script repeats exactly. With seed 1 the generators start from 7936, then 15855. A
  // restart does not set it back. An added or removed pick() changes the events that follow it for
  // a given seed.
  std::mt19937_64 gen(monkeySeed_++ * 7919 + 17);
  auto pick = [&](int k) { return static_cast<int>(std::uniform_int_distribution<int>(0, k - 1)(gen)); };
  const double W = rt_->library().stageWidth(), H = rt_->library().stageHeight();
  // In a level, a touch whose target lies in one of the level's exits is not made.
  auto leaves = [&](double x, double y) {
    if (!inLevel) return false;
    ClipPtr h = rt_->hitTest(x, y);
    if (!h) return false;
    for (const char* exit : kLevelExits)
      if (ClipPtr e = resolve(exit); e && e->contains(h.get())) return true;
    return false;
  };
  for (int step = 1; step <= n; ++step) {
    std::string what;
    // The draw runs from 0 to 99: 55 in 100 aim at a clip that listens, 15 tap a random point, 22
    // wait, 4 press back and 4 leave the app and return.
    int kind = pick(100);
    if (kind < 55) {
      // A tap on something that would take it now.
      std::vector<ClipPtr> all;
      std::function<void(const ClipPtr&)> walk = [&](const ClipPtr& c) {
        // An invisible clip hides its children too, so the whole branch is skipped.
        if (!c->visible) return;
        if (c->hasAnyListener()) all.push_back(c);
        for (const auto& k : c->children()) walk(k);
      };
      if (auto d = rt_->document()) walk(d);
      double x = 0, y = 0;
      std::string why;
      bool done = false;
      // Up to eight random picks, with the short search in pointFor, keep a step cheap when much
      // is covered. The test for an empty list must come before pick(), whose range would
      // otherwise end at -1.
      for (int tries = 0; tries < 8 && !all.empty() && !done; ++tries) {
        ClipPtr c = all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))];
        if (pointFor(c, x, y, why, true) && !leaves(x, y)) {
          what = "tap " + c->path();
          tapAt(x, y);
          done = true;
        }
      }
      // Nothing suitable was found, so the step falls back to a random point; W and H themselves
      // are not reached, as pick() stops one below.
      if (!done) {
        x = pick(static_cast<int>(W));
        y = pick(static_cast<int>(H));
        what = "tapat " + rt::formatNumber(x) + " " + rt::formatNumber(y);
        if (leaves(x, y))
          what += " (not made: a way out of the level)";
        else
          tapAt(x, y);
      }
    } else if (kind < 70) {
      double x = pick(static_cast<int>(W)), y = pick(static_cast<int>(H));
      what = "tapat " + rt::formatNumber(x) + " " + rt::formatNumber(y);
      if (leaves(x, y))
        what += " (not made: a way out of the level)";
      else
        tapAt(x, y);
    } else if (kind < 92) {
      int ms = 1 + pick(1500);
      what = "wait " + std::to_string(ms);
      rt_->advance(static_cast<rt::Micros>(ms) * 1000);
    } else if (kind < 96) {
      what = "key back";
      if (!rt_->keyDown("back")) rt_->services().app->exit();
    } else {
      what = "deactivate, activate";
      rt_->deactivate();
      // A tenth of a second passes while the game is deactivated, so its timers meet the pause.
      rt_->advance(100000);
      rt_->activate();
    }
    rt_->runDue();
    // Errors are taken at each step, so a failure is tied to the event just made and not to a
    // later one.
    auto errs = rt_->takeErrors();
    if (!errs.empty())
      return Reply::bad("step " + std::to_string(step) + " (" + what +
                        "): runtime: " + errs.front());
    if (inLevel) {
      // The end of the level moves the shell on by itself; any other screen is a way out that
      // the monkey should not have found.
      ClipPtr d = rt_->document();
      std::string screen = d ? frameName(*d) : "none";
      if (screen == "escapepage" || screen == "scorepage")
        return Reply::good("the level ended at step " + std::to_string(step));
      if (screen != "addlevel")
        return Reply::bad("step " + std::to_string(step) + " (" + what + "): left the level for " +
                          screen);
    }
  }
  return Reply::good();
}

std::vector<std::string> Session::run(const std::string& rawLine) {
  std::string line = rawLine;
  // Scripts with Windows line ends keep a carriage return after getline, which is removed here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  auto words = splitWords(line);
  if (words.empty() || words[0][0] == '#') return {};
  // Leftover errors are cleared unless the session is strict, where they count against this
  // command.
  if (!opt_.strict) rt_->takeErrors();
  Reply r;
  try {
    r = dispatch(words);
  } catch (const std::invalid_argument& e) {
    r = Reply::bad(e.what());
  } catch (const std::exception& e) {
    r = Reply::bad(std::string("internal: ") + e.what());
  }
  // Work made due by the command runs before errors are gathered, so its failures belong to the
  // same reply.
  rt_->runDue();
  auto errs = rt_->takeErrors();
  // A runtime error outranks the command's own result, even an ok one, and the listing in r.lines
  // goes with it. Outside strict mode the errors are taken and dropped.
  if (opt_.strict && !errs.empty()) r = Reply::bad("runtime: " + errs.front());
  std::vector<std::string> out = std::move(r.lines);
  if (!r.ok) r.value = shown(r.value);
  out.push_back((r.ok ? "ok" : "error") + (r.value.empty() ? std::string() : " " + r.value));
  return out;
}

// An error reply does not end the loop, and the result is 0 either way. Output is flushed after
// each command so that a program on the other end of a pipe gets its answer before sending the
// next line.
int runInteractive(const GameDef& game, const Options& opt, std::istream& in, std::ostream& out, Screenshotter shot) {
  Session s(game, opt, std::move(shot));
  std::string line;
  while (!s.finished() && std::getline(in, line)) {
    for (const auto& l : s.run(line)) out << l << "\n";
    out.flush();
  }
  return 0;
}

int runScript(const GameDef& game, const Options& opt, const std::string& file, std::ostream& out, std::ostream& err,
              Screenshotter shot) {
  // A folder opens as a stream that reads nothing, which would pass as an empty script.
  std::error_code ec;
  const std::string name = shown(file);
  // Opening a file uses a C string, which ends at the first NUL, so such a name could open a
  // different file from the one given.
  if (file.find('\0') != std::string::npos) {
    err << name << ": cannot read the script: its name holds a NUL byte\n";
    return 1;
  }
  // With the error code passed in, a missing file makes this false without throwing, and the
  // failed open below reports it.
  if (std::filesystem::is_directory(file, ec)) {
    err << name << ": is a folder, not a script\n";
    return 1;
  }
  std::ifstream in(file);
  if (!in) {
    err << name << ": cannot read the script\n";
    return 1;
  }
  Session s(game, opt, std::move(shot));
  std::string line;
  int n = 0;
  while (!s.finished() && std::getline(in, line)) {
    // Blank lines and comments count too, so the number matches what an editor shows.
    ++n;
    auto reply = s.run(line);
    for (const auto& l : reply) out << l << "\n";
    // The test asks whether the last reply line begins with "error". Blank lines and comments give
    // no reply, hence the check for empty before back().
    if (!reply.empty() && reply.back().rfind("error", 0) == 0) {
      err << name << ":" << n << ": " << shown(line) << "\n"
          << name << ":" << n << ": " << reply.back() << "\n";
      return 1;
    }
  }
  // getline stops the same way at the end of the file and on a read error; bad() tells them apart,
  // so a script cut short does not count as passed. The line that could not be read is the one
  // after n.
  if (in.bad()) {
    err << name << ":" << n + 1 << ": cannot read the script further\n";
    return 1;
  }
  return 0;
}

}  // namespace console
