#include "platform/file_store.hpp"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {

constexpr const char* kAppFolder = "haunted-fair-escape";

bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// Writes all of `text` to `path` and syncs it to the device.
bool writeSynced(const std::filesystem::path& path, const std::string& text, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "short write";
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

// The rename is only durable once the folder's entry is on the device too.
void syncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files of writers that died before their rename hold nothing the record lacks.
void removeStaleTemporaries(const std::filesystem::path& file) {
  std::error_code ec;
  std::string prefix = file.filename().string() + ".tmp";
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    std::string n = e.path().filename().string();
    if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = n.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::filesystem::remove(e.path(), ec);
  }
}

}  // namespace

FileStore::FileStore(std::filesystem::path file, TraceFn trace) : file_(std::move(file)), trace_(std::move(trace)) {
  removeStaleTemporaries(file_);
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    setAside("cannot be read");
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  try {
    json j = json::parse(ss.str());
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (const auto& [k, v] : j.items()) {
      if (v.is_boolean()) values_[k] = v.get<bool>();
      else if (v.is_number_integer()) values_[k] = v.get<std::int64_t>();
      else if (v.is_number()) values_[k] = v.get<double>();
      else if (v.is_string()) values_[k] = v.get<std::string>();
    }
    onDisk_ = values_;
  } catch (const std::exception& e) {
    values_.clear();
    setAside(ss.str().empty() ? "is empty" : std::string("does not parse: ") + e.what());
  }
}

void FileStore::note(const std::string& line) const {
  if (trace_) trace_(line);
  else std::cerr << line << "\n";
}

void FileStore::setAside(const std::string& why) {
  // Earlier set-aside copies are kept: the first damaged file may be the one worth reading.
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1; n < 100; ++n) {
    aside = file_;
    aside += n == 1 ? ".corrupt" : ".corrupt" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec)
    note("save file " + file_.string() + " " + why + "; it could not be set aside (" + ec.message() +
         "); starting from defaults");
  else
    note("save file " + file_.string() + " " + why + "; set aside as " + aside.string() + "; starting from defaults");
}

rt::Value FileStore::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? rt::Value{} : it->second;
}

void FileStore::set(const std::string& key, const rt::Value& v) {
  if (std::holds_alternative<std::monostate>(v) || std::holds_alternative<std::shared_ptr<rt::Clip>>(v)) {
    values_.erase(key);
  } else {
    values_[key] = v;
  }
  if (retry_) flush();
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
  // One temporary name a process: a console and a window on the same folder never share one.
  auto tmp = file_;
  tmp += ".tmp" + std::to_string(::getpid());
  std::string text = j.dump(1) + "\n";
  std::string why;
  bool ok = true;
  if (fault && fault("write")) {
    ok = false;
    why = "write failed";
  } else {
    ok = writeSynced(tmp, text, why);
  }
  if (ok && fault && fault("rename")) {
    // A crash here leaves the temporary file behind and the record as it was.
    retry_ = true;
    note("save file " + file_.string() + " not written (cut off before the rename); will retry at the next write");
    return false;
  }
  if (ok) {
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
      ok = false;
      why = ec.message();
    }
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    retry_ = true;
    note("save file " + file_.string() + " not written (" + why + "); will retry at the next write");
    return false;
  }
  syncFolder(file_.parent_path());
  onDisk_ = values_;
  retry_ = false;
  return true;
}

std::filesystem::path FileStoreFactory::fileFor(const std::string& name) const {
  // Store names come from the game, but a name never reaches outside the save folder.
  return dir_ / ((safeName(name) ? name : std::string("store")) + ".json");
}

std::shared_ptr<rt::Store> FileStoreFactory::open(const std::string& name) {
  return std::make_shared<FileStore>(fileFor(name), trace_);
}

std::filesystem::path FileStoreFactory::userDataDir() {
  if (char* p = SDL_GetPrefPath("", kAppFolder)) {
    std::filesystem::path dir(p);
    SDL_free(p);
    return dir;
  }
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / kAppFolder;
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share" / kAppFolder;
  return std::filesystem::current_path() / (std::string(".") + kAppFolder);
}

}  // namespace platform
