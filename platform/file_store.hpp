#pragma once
// The save store on disk: one JSON file a store name, replaced atomically on flush.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "runtime/services.hpp"

namespace platform {

// Where the platform layer writes its notes (the runtime's trace once there is one).
using TraceFn = std::function<void(const std::string&)>;

// A save file larger than this is not a save the game wrote: it is not read.
inline constexpr std::size_t kMaxSaveBytes = std::size_t{1} << 20;

class FileStore : public rt::Store {
 public:
  // What a record holds: the values the game can take, and everything else (nulls, lists,
  // objects, numbers out of range) as the exact JSON text it was read as, written back unchanged.
  struct Record {
    std::map<std::string, rt::Value> values;
    std::map<std::string, std::string> kept;
  };

  // Reads the file if there is one. A regular file that cannot be parsed, or that is larger than
  // kMaxSaveBytes, is set aside (renamed with a ".corrupt" suffix that never replaces an earlier
  // one), noted, and the store starts empty: a damaged save never stops the game and is never
  // overwritten before someone could look at it. Something that is not a regular file (a pipe, a
  // device behind a link, a folder) is noted and not read; a file this process may not read is
  // noted as such and left where it is.
  explicit FileStore(std::filesystem::path file, TraceFn trace = {});
  bool has(const std::string& key) const override { return record_.values.count(key) != 0; }
  rt::Value get(const std::string& key) const override;
  // A write after a failed flush tries the flush again, so a passing fault (a full disk) costs
  // no progress once it clears.
  void set(const std::string& key, const rt::Value& v) override;
  // Under a lock on the save folder, reads the record as it is now, puts in the keys this store
  // has set since its last flush, writes a temporary file, syncs it, renames it over the record
  // and syncs the folder: another instance's keys survive, and a crash at any moment leaves the
  // old record or the new one. Afterwards the store holds the merged record.
  bool flush() override;
  rt::Value stored(const std::string& key) const override;

  const std::filesystem::path& file() const { return file_; }
  const Record& record() const { return record_; }
  bool flushPending() const { return retry_; }
  // Test seam: called before each step of a flush ("write", "rename"); returning true makes the
  // step fail as a full disk or a crash at that moment would (the temporary file stays).
  std::function<bool(std::string_view step)> fault;

 private:
  void note(const std::string& line) const;

  std::filesystem::path file_;
  TraceFn trace_;
  Record record_;
  std::map<std::string, rt::Value> onDisk_;
  std::set<std::string> changed_;  // keys set since the last good flush
  bool retry_ = false;
};

class FileStoreFactory : public rt::StoreFactory {
 public:
  explicit FileStoreFactory(std::filesystem::path dir, TraceFn trace = {})
      : dir_(std::move(dir)), trace_(std::move(trace)) {}
  std::shared_ptr<rt::Store> open(const std::string& name) override;
  // The file that the store `name` lives in.
  std::filesystem::path fileFor(const std::string& name) const;
  // The lock file that every store of the folder takes for its reads and flushes.
  static std::filesystem::path lockFileIn(const std::filesystem::path& dir);
  // The user's data folder for the game (SDL's preference path; XDG data home when SDL has none).
  static std::filesystem::path userDataDir();
  // Notes of the stores opened from now on go here.
  void setTrace(TraceFn trace) { trace_ = std::move(trace); }

 private:
  std::filesystem::path dir_;
  TraceFn trace_;
};

}  // namespace platform
