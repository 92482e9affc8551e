#pragma once
// Drives the shell with the stand-in level: through the console's words (Play), or on a bare
// runtime whose services a test chooses (Bare).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "console/session.hpp"
#include "platform/recording.hpp"

namespace shelltest {

const console::GameDef& game();

// A save folder of its own, removed afterwards.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path path;
  // Writes the save record file the shell opens as "Derev".
  void writeRecord(const std::string& json) const;
};

class Play {
 public:
  // A launch in strict mode on `dir` (a fresh folder of its own when null).
  explicit Play(const TempDir* dir = nullptr);
  std::string run(const std::string& line);    // the final reply line
  void ok(const std::string& line);            // the reply must begin with "ok"
  std::string value(const std::string& line);  // the value of an "ok VALUE" reply
  std::string lines(const std::string& line);  // every reply line, the last one included
  std::string calls() { return value("calls"); }
  std::string screen() { return value("screen"); }
  std::string member(const std::string& name) { return value("get @" + name); }
  std::string saved(const std::string& key) { return value("get save " + key); }

  // Common roads: the title; the strip; a level started from the strip and in play.
  void toTitle();
  void toStrip();
  void startLevel(int n);
  // Plays level n for `seconds` and taps its exit; returns once the shell has left the level.
  void finishLevel(int n, int seconds);
  console::Session& session() { return *session_; }

 private:
  std::unique_ptr<TempDir> own_;
  std::unique_ptr<console::Session> session_;
};

// A load that a test moves on by hand.
struct ManualLoad : rt::LoadProgress {
  std::uint64_t loaded = 0, total = 100;
  std::uint64_t bytesLoaded() override { return loaded; }
  std::uint64_t bytesTotal() override { return total; }
};

struct ArmApp : platform::RecordingApp {
  using RecordingApp::RecordingApp;
  std::string arch = "ARM";
  std::string cpuArchitecture() override { return arch; }
};

// A runtime with the recording services, a load and an application of the test's choosing.
struct Bare {
  explicit Bare(std::shared_ptr<rt::LoadProgress> load = nullptr,
                const std::string& arch = "x86_64");
  void advanceMs(double ms) { rt->advance(static_cast<rt::Micros>(ms * 1000 + 0.5)); }
  int frame() const { return rt->document()->currentFrame(); }
  std::string calls();
  TempDir dir;
  std::shared_ptr<platform::CallLog> log = std::make_shared<platform::CallLog>();
  std::unique_ptr<rt::Runtime> rt;
};

}  // namespace shelltest
