#pragma once
// The save store on disk: one JSON file a store name, replaced atomically on flush.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/services.hpp"

namespace platform {

// Where the platform layer writes its notes (the runtime's trace once there is one).
using TraceFn = std::function<void(const std::string&)>;

class FileStore : public rt::Store {
 public:
  // Reads the file if there is one. A file that cannot be read or parsed is set aside (renamed
  // with a ".corrupt" suffix), noted, and the store starts empty: a damaged save never stops the
  // game and is never overwritten before someone could look at it.
  explicit FileStore(std::filesystem::path file, TraceFn trace = {});
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  rt::Value get(const std::string& key) const override;
  // A write after a failed flush tries the flush again, so a passing fault (a full disk) costs
  // no progress once it clears.
  void set(const std::string& key, const rt::Value& v) override;
  // Writes a temporary file, syncs it, renames it over the record and syncs the folder: a crash
  // at any moment leaves the old record or the new one.
  bool flush() override;
  rt::Value stored(const std::string& key) const override;

  const std::filesystem::path& file() const { return file_; }
  bool flushPending() const { return retry_; }
  // Test seam: called before each step of a flush ("write", "rename"); returning true makes the
  // step fail as a full disk or a crash at that moment would (the temporary file stays).
  std::function<bool(std::string_view step)> fault;

 private:
  void note(const std::string& line) const;
  void setAside(const std::string& why);

  std::filesystem::path file_;
  TraceFn trace_;
  std::map<std::string, rt::Value> values_;
  std::map<std::string, rt::Value> onDisk_;
  bool retry_ = false;
};

class FileStoreFactory : public rt::StoreFactory {
 public:
  explicit FileStoreFactory(std::filesystem::path dir, TraceFn trace = {}) : dir_(std::move(dir)), trace_(std::move(trace)) {}
  std::shared_ptr<rt::Store> open(const std::string& name) override;
  // The file that the store `name` lives in.
  std::filesystem::path fileFor(const std::string& name) const;
  // The user's data folder for the game (SDL's preference path; XDG data home when SDL has none).
  static std::filesystem::path userDataDir();
  // Notes of the stores opened from now on go here.
  void setTrace(TraceFn trace) { trace_ = std::move(trace); }

 private:
  std::filesystem::path dir_;
  TraceFn trace_;
};

}  // namespace platform
