/*
 * Turns sound, rating-prompt and stage calls into one line of text each in the shared call log,
 * while `playing` and `answer` hold the little state that a caller can look at or set.
 */
#include "platform/recording.hpp"

#include "runtime/value.hpp"

namespace platform {

namespace {
// Every argument, the empty ones too: `prompt.setup(, Rate This App, …)`.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += ", ";
    out += parts[i];
  }
  return out;
}
}  // namespace

void RecordingSound::play(const std::string& name, double startMs, int loops) {
  log_->add("sound.play(" + name + ", " + rt::formatNumber(startMs) + ", " + std::to_string(loops) + ")");
  // Holds the last started track alone: a second play replaces the name, and only stopAll empties
  // it.
  playing = name;
}

void RecordingSound::stopAll() {
  log_->add("sound.stopall()");
  playing.clear();
}

void RecordingPrompt::setup(const std::vector<std::string>& texts, const std::vector<int>& numbers) {
  std::vector<std::string> all = texts;
  // Numbers follow the texts: {a, b} with {3} logs `prompt.setup(a, b, 3)`.
  for (int n : numbers) all.push_back(std::to_string(n));
  log_->add("prompt.setup(" + joined(all) + ")");
}

bool RecordingPrompt::rated() {
  log_->add("prompt.rated()");
  return answer;
}

void RecordingApp::stage(const std::vector<std::string>& settings) { log_->add("app.stage(" + joined(settings) + ")"); }

}  // namespace platform
