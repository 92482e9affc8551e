#pragma once
// Recording implementations of the platform services, for the console and the tests: every call
// is written to one shared log with the names the console prints.
#include <deque>
#include <iterator>
#include <memory>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "runtime/services.hpp"

namespace platform {

// Keeps the newest `capacity` calls until they are taken: a long run that nobody reads (a
// monkey of millions of events) would otherwise grow without end.
class CallLog {
 public:
  explicit CallLog(std::size_t capacity = 10000) : capacity_(capacity) {}
  void add(std::string call) {
    if (calls_.size() >= capacity_) {
      calls_.pop_front();
      ++dropped_;
    }
    calls_.push_back(std::move(call));
  }
  // The calls kept since the last take, oldest first; the count of dropped ones starts anew.
  std::vector<std::string> take() {
    dropped_ = 0;
    std::vector<std::string> out(std::make_move_iterator(calls_.begin()),
                                 std::make_move_iterator(calls_.end()));
    calls_.clear();
    return out;
  }
  const std::deque<std::string>& all() const { return calls_; }
  // How many of the oldest calls went since the last take.
  std::size_t dropped() const { return dropped_; }

 private:
  std::size_t capacity_;
  std::size_t dropped_ = 0;
  std::deque<std::string> calls_;
};

class RecordingSound : public rt::Sound {
 public:
  explicit RecordingSound(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void play(const std::string& name, double startMs, int loops) override;
  void stopAll() override;
  std::string playing;  // the running track, empty when none

 private:
  std::shared_ptr<CallLog> log_;
};

class RecordingAds1 : public rt::Ads1 {
 public:
  explicit RecordingAds1(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void start(const std::string& id) override { log_->add("ad1.start(" + id + ")"); }
  void banner(const std::string& where) override { log_->add("ad1.banner(" + where + ")"); }
  void interstitial() override { log_->add("ad1.interstitial()"); }

 private:
  std::shared_ptr<CallLog> log_;
};

class RecordingAds2 : public rt::Ads2 {
 public:
  explicit RecordingAds2(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void logLevel(const std::string& level) override { log_->add("ad2.loglevel(" + level + ")"); }
  void key(const std::string& k) override { log_->add("ad2.key(" + k + ")"); }
  void cache() override { log_->add("ad2.cache()"); }
  void show() override { log_->add("ad2.show()"); }

 private:
  std::shared_ptr<CallLog> log_;
};

class RecordingPrompt : public rt::RatePrompt {
 public:
  explicit RecordingPrompt(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void setup(const std::vector<std::string>& texts, const std::vector<int>& numbers) override;
  void launch() override { log_->add("prompt.launch()"); }
  bool rated() override;
  void show(const std::string& title, const std::string& message) override {
    log_->add("prompt.show(" + title + ", " + message + ")");
  }
  bool answer = false;  // "not rated" until told otherwise

 private:
  std::shared_ptr<CallLog> log_;
};

class RecordingLinks : public rt::Links {
 public:
  explicit RecordingLinks(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void open(const std::string& url) override { log_->add("link(" + url + ")"); }

 private:
  std::shared_ptr<CallLog> log_;
};

class RecordingApp : public rt::AppServices {
 public:
  explicit RecordingApp(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void keepAwake() override { log_->add("app.keepawake()"); }
  void stage(const std::vector<std::string>& settings) override;
  void exit() override {
    log_->add("app.exit()");
    exits++;
  }
  std::string cpuArchitecture() override { return "x86_64"; }
  int exits = 0;

 private:
  std::shared_ptr<CallLog> log_;
};

// A seeded source: the same seed gives the same game.
class SeededRandom : public rt::Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : gen_(seed) {}
  double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

 private:
  std::mt19937_64 gen_;
};

// The game's data is embedded: everything is loaded at once.
class InstantLoad : public rt::LoadProgress {
 public:
  explicit InstantLoad(std::uint64_t total) : total_(total) {}
  std::uint64_t bytesLoaded() override { return total_; }
  std::uint64_t bytesTotal() override { return total_; }

 private:
  std::uint64_t total_;
};

}  // namespace platform
