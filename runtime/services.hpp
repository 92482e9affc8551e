#pragma once
// The platform services the game calls. Each has a desktop and a recording implementation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.hpp"

namespace rt {

// A persistent key-value store opened by name: typed values, written field by field, flushed.
class Store {
 public:
  virtual ~Store() = default;
  virtual bool has(const std::string& key) const = 0;
  virtual Value get(const std::string& key) const = 0;  // monostate when absent
  virtual void set(const std::string& key, const Value& v) = 0;
  virtual bool flush() = 0;  // false when the data could not be written
  // The value as it stands on disk (after the last flush), for checks.
  virtual Value stored(const std::string& key) const = 0;
};

class StoreFactory {
 public:
  virtual ~StoreFactory() = default;
  virtual std::shared_ptr<Store> open(const std::string& name) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the named track from `startMs`, looping `loops` times; replaces a running start.
  virtual void play(const std::string& name, double startMs, int loops) = 0;
  virtual void stopAll() = 0;
};

// The first advertising service: banner and full-screen interstitials.
class Ads1 {
 public:
  virtual ~Ads1() = default;
  virtual void start(const std::string& publisherId) = 0;
  virtual void banner(const std::string& where) = 0;
  virtual void interstitial() = 0;
};

// The second advertising service: an idle full-screen ad with shown and hidden notices.
class Ads2 {
 public:
  virtual ~Ads2() = default;
  virtual void logLevel(const std::string& level) = 0;
  virtual void key(const std::string& publisherKey) = 0;
  virtual void cache() = 0;
  virtual void show() = 0;
  std::function<void()> onShown;
  std::function<void()> onHidden;
};

class RatePrompt {
 public:
  virtual ~RatePrompt() = default;
  virtual void setup(const std::vector<std::string>& texts, const std::vector<int>& numbers) = 0;
  virtual void launch() = 0;
  virtual bool rated() = 0;
  virtual void show(const std::string& title, const std::string& message) = 0;
};

class Links {
 public:
  virtual ~Links() = default;
  virtual void open(const std::string& url) = 0;
};

class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual void keepAwake() = 0;
  virtual void stage(const std::vector<std::string>& settings) = 0;
  virtual void exit() = 0;
  virtual std::string cpuArchitecture() = 0;
};

// A uniform random source of reals in [0, 1).
class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;
};

// How much of the game's own data has been loaded.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual std::uint64_t bytesLoaded() = 0;
  virtual std::uint64_t bytesTotal() = 0;
};

// Settings given to the build (advertising ids, links).
class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string get(const std::string& key) const = 0;  // empty when unset
};

struct Services {
  std::shared_ptr<StoreFactory> stores;
  std::shared_ptr<Sound> sound;
  std::shared_ptr<Ads1> ads1;
  std::shared_ptr<Ads2> ads2;
  std::shared_ptr<RatePrompt> prompt;
  std::shared_ptr<Links> links;
  std::shared_ptr<AppServices> app;
  std::shared_ptr<Random> random;
  std::shared_ptr<LoadProgress> load;
  std::shared_ptr<Settings> settings;
};

}  // namespace rt
