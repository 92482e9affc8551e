#include "platform/file_store.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {
bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

FileStore::FileStore(std::filesystem::path file, std::string* note) : file_(std::move(file)) {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    json j = json::parse(ss.str());
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (const auto& [k, v] : j.items()) {
      if (v.is_boolean()) values_[k] = v.get<bool>();
      else if (v.is_number_integer()) values_[k] = v.get<std::int64_t>();
      else if (v.is_number()) values_[k] = v.get<double>();
      else if (v.is_string()) values_[k] = v.get<std::string>();
    }
    onDisk_ = values_;
  } catch (const std::exception& e) {
    std::error_code ec;
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    values_.clear();
    if (note) *note = "save file " + file_.string() + " unreadable (" + e.what() + "), set aside as " + aside.string();
  }
}

rt::Value FileStore::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? rt::Value{} : it->second;
}

void FileStore::set(const std::string& key, const rt::Value& v) {
  if (std::holds_alternative<std::monostate>(v) || std::holds_alternative<std::shared_ptr<rt::Clip>>(v)) {
    values_.erase(key);
    return;
  }
  values_[key] = v;
}

rt::Value FileStore::stored(const std::string& key) const {
  auto it = onDisk_.find(key);
  return it == onDisk_.end() ? rt::Value{} : it->second;
}

bool FileStore::flush() {
  json j = json::object();
  for (const auto& [k, v] : values_) {
    if (auto b = std::get_if<bool>(&v)) j[k] = *b;
    else if (auto i = std::get_if<std::int64_t>(&v)) j[k] = *i;
    else if (auto d = std::get_if<double>(&v)) j[k] = *d;
    else if (auto s = std::get_if<std::string>(&v)) j[k] = *s;
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto tmp = file_;
  tmp += ".tmp";
  std::string text = j.dump(1) + "\n";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    std::filesystem::rename(tmp, file_, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  onDisk_ = values_;
  return true;
}

std::shared_ptr<rt::Store> FileStoreFactory::open(const std::string& name) {
  // Store names come from the game, but a name never reaches outside the save folder.
  std::string file = safeName(name) ? name : "store";
  return std::make_shared<FileStore>(dir_ / (file + ".json"));
}

std::filesystem::path FileStoreFactory::userDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "haunted-fair-escape";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::filesystem::path(h) / ".local" / "share" / "haunted-fair-escape";
  return std::filesystem::current_path() / ".haunted-fair-escape";
}

}  // namespace platform
