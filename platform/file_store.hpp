#pragma once
// The save store on disk: one JSON file a store name, replaced atomically on flush.
#include <filesystem>
#include <map>
#include <string>

#include "runtime/services.hpp"

namespace platform {

class FileStore : public rt::Store {
 public:
  // Reads the file if there is one. An unreadable file is set aside (".corrupt") and the store
  // starts empty, so a damaged save never stops the game.
  FileStore(std::filesystem::path file, std::string* note = nullptr);
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  rt::Value get(const std::string& key) const override;
  void set(const std::string& key, const rt::Value& v) override;
  bool flush() override;
  rt::Value stored(const std::string& key) const override;

 private:
  std::filesystem::path file_;
  std::map<std::string, rt::Value> values_;
  std::map<std::string, rt::Value> onDisk_;
};

class FileStoreFactory : public rt::StoreFactory {
 public:
  explicit FileStoreFactory(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::shared_ptr<rt::Store> open(const std::string& name) override;
  // $XDG_DATA_HOME/haunted-fair-escape, or ~/.local/share/haunted-fair-escape.
  static std::filesystem::path userDataDir();

 private:
  std::filesystem::path dir_;
};

}  // namespace platform
