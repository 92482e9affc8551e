#pragma once
// The scripted console: runs the whole game on the virtual clock with the recording services.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/definition.hpp"
#include "platform/recording.hpp"
#include "runtime/runtime.hpp"

namespace console {

using GameDef = game::GameDef;

struct Options {
  std::uint64_t seed = 1;
  std::string saveDir;  // empty: the user's data folder
  bool strict = false;
  std::shared_ptr<rt::Settings> settings;  // the build's settings; none in tests
};

// Draws the current frame into a PNG; returns an error text, empty on success.
using Screenshotter = std::function<std::string(rt::Runtime&, const std::string& file)>;

class Session {
 public:
  Session(const GameDef& game, const Options& opt, Screenshotter shot = {});
  ~Session();

  // Runs one command line. Returns the reply lines, the last one beginning with "ok" or
  // "error"; nothing for a blank line or a comment.
  std::vector<std::string> run(const std::string& line);
  bool finished() const { return quit_; }
  rt::Runtime& runtime() { return *rt_; }
  platform::CallLog& calls() { return *log_; }

  // Path and member lookups, as the commands use them.
  rt::ClipPtr resolve(const std::string& path) const;
  std::optional<rt::Value> member(const std::string& name) const;  // "NAME" or "bgClip.NAME"
  // The level on the stage; the shell's bgClip before the first level (and after one is left)
  // stands off the stage and is no level.
  rt::ClipPtr playedLevel() const;

 private:
  struct Reply;
  Reply dispatch(const std::vector<std::string>& words);
  Reply cmdGet(const std::vector<std::string>& w, std::string& value);
  bool pointFor(const rt::ClipPtr& c, double& x, double& y, std::string& why, bool quick = false) const;
  std::string prop(const rt::ClipPtr& c, const std::string& name, bool& ok) const;
  std::string treeLines(const rt::ClipPtr& c, int depth, std::vector<std::string>& out) const;
  std::string waitUntil(const std::function<bool()>& holds, double ms, bool& ok);
  // `inLevel`: only events that keep to the level being played.
  Reply monkey(int n, bool inLevel);
  void tapAt(double x, double y);
  void launch();

  Options opt_;
  Screenshotter shot_;
  std::shared_ptr<platform::CallLog> log_;
  std::shared_ptr<platform::RecordingPrompt> prompt_;
  std::shared_ptr<platform::RecordingAds2> ads2_;
  std::unique_ptr<rt::Runtime> rt_;
  bool quit_ = false;
  bool pressed_ = false;
  double pressX_ = 0, pressY_ = 0;
  std::uint64_t monkeySeed_;
  GameDef game_;
};

// `escape --console`: reads commands from `in` until quit or end of input.
int runInteractive(const GameDef& game, const Options& opt, std::istream& in, std::ostream& out,
                   Screenshotter shot = {});
// `escape --script FILE`: stops at the first error, prints it with its line number, returns 1.
int runScript(const GameDef& game, const Options& opt, const std::string& file, std::ostream& out,
              std::ostream& err, Screenshotter shot = {});

}  // namespace console
