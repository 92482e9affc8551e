#include "platform/file_store.hpp"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kAppFolder = "haunted-fair-escape";
// Long enough for any flush of another instance, short enough that a stuck one never hangs
// the game for good.
constexpr auto kLockWait = std::chrono::seconds(5);

bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// --- the record's text ---------------------------------------------------------------------

bool validUtf8(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0)
      len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      len = 4, cp = c & 0x07;
    else
      return false;
    if (i + static_cast<std::size_t>(len) > n) return false;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

// Walks JSON text without building it: values the game does not know are kept as the text
// they were read as, so any nesting costs no stack and any number keeps every digit.
struct Scanner {
  std::string_view s;
  std::size_t i = 0;

  bool more() const { return i < s.size(); }
  bool at(char c) const { return i < s.size() && s[i] == c; }
  bool digit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
  void space() {
    while (more() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  }
  bool string() {
    if (!at('"')) return false;
    for (++i; more(); ++i) {
      auto c = static_cast<unsigned char>(s[i]);
      if (c == '"') {
        ++i;
        return true;
      }
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (++i >= s.size()) return false;
      char e = s[i];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k)
          if (++i >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
      } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == '\0') {
        return false;
      }
    }
    return false;
  }
  bool number(bool& whole) {
    whole = true;
    if (at('-')) ++i;
    if (at('0'))
      ++i;
    else if (digit())
      while (digit()) ++i;
    else
      return false;
    if (at('.')) {
      whole = false;
      ++i;
      if (!digit()) return false;
      while (digit()) ++i;
    }
    if (at('e') || at('E')) {
      whole = false;
      ++i;
      if (at('+') || at('-')) ++i;
      if (!digit()) return false;
      while (digit()) ++i;
    }
    return true;
  }
  bool word(std::string_view w) {
    if (s.substr(i, w.size()) != w) return false;
    i += w.size();
    return true;
  }
  bool member() {
    space();
    if (!string()) return false;
    space();
    if (!at(':')) return false;
    ++i;
    return true;
  }
  bool scalar() {
    bool whole = false;
    if (at('"')) return string();
    if (at('t')) return word("true");
    if (at('f')) return word("false");
    if (at('n')) return word("null");
    return number(whole);
  }
  // One value of any kind and depth.
  bool value() {
    std::vector<char> open;
    for (;;) {
      space();
      if (at('[') || at('{')) {
        char c = s[i++];
        space();
        if (at(c == '[' ? ']' : '}')) {
          ++i;
        } else {
          open.push_back(c);
          if (c == '{' && !member()) return false;
          continue;
        }
      } else if (!scalar()) {
        return false;
      }
      // After a value: close what it ends, or go on to the next element.
      for (;;) {
        if (open.empty()) return true;
        space();
        if (at(open.back() == '[' ? ']' : '}')) {
          ++i;
          open.pop_back();
          continue;
        }
        if (!at(',')) return false;
        ++i;
        if (open.back() == '{' && !member()) return false;
        break;
      }
    }
  }
};

std::string decodeString(std::string_view token, bool& ok) {
  try {
    ok = true;
    return json::parse(token).get<std::string>();
  } catch (const json::exception&) {
    ok = false;
    return {};
  }
}

std::string quote(const std::string& s) {
  // A text the game set that is not UTF-8 is written with replacement characters, not dropped.
  return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Parses a record; `why` says where it is broken. Values out of range are kept and noted.
bool parseRecord(std::string_view text, FileStore::Record& out, std::vector<std::string>& notes,
                 std::string& why) {
  if (!validUtf8(text)) {
    why = "is not UTF-8 text";
    return false;
  }
  Scanner sc{text};
  auto broken = [&] {
    why = "does not parse (at byte " + std::to_string(sc.i) + ")";
    return false;
  };
  sc.space();
  if (!sc.at('{')) {
    why = "is not a JSON object";
    return false;
  }
  ++sc.i;
  sc.space();
  if (sc.at('}')) {
    ++sc.i;
  } else {
    for (;;) {
      sc.space();
      std::size_t keyAt = sc.i;
      if (!sc.string()) return broken();
      bool ok = false;
      std::string key = decodeString(text.substr(keyAt, sc.i - keyAt), ok);
      if (!ok) return broken();
      sc.space();
      if (!sc.at(':')) return broken();
      ++sc.i;
      sc.space();
      std::size_t valueAt = sc.i;
      char first = sc.more() ? text[sc.i] : '\0';
      if (!sc.value()) return broken();
      std::string_view raw = text.substr(valueAt, sc.i - valueAt);
      out.values.erase(key);
      out.kept.erase(key);
      auto keep = [&] { out.kept[key] = std::string(raw); };
      auto outOfRange = [&] {
        keep();
        notes.push_back("key '" + key + "' holds " + std::string(raw.substr(0, 40)) +
                        (raw.size() > 40 ? "..." : "") +
                        ", out of range; not taken, kept in the file");
      };
      if (first == '"') {
        std::string v = decodeString(raw, ok);
        if (ok)
          out.values[key] = std::move(v);
        else
          keep();
      } else if (first == 't' || first == 'f') {
        out.values[key] = first == 't';
      } else if (first == '-' || (first >= '0' && first <= '9')) {
        bool whole = raw.find_first_of(".eE") == std::string_view::npos;
        if (whole) {
          std::int64_t i = 0;
          auto r = std::from_chars(raw.data(), raw.data() + raw.size(), i);
          if (r.ec == std::errc() && r.ptr == raw.data() + raw.size())
            out.values[key] = i;
          else
            outOfRange();
        } else {
          double d = 0;
          auto r = std::from_chars(raw.data(), raw.data() + raw.size(), d);
          if (r.ec == std::errc() && r.ptr == raw.data() + raw.size() && std::isfinite(d))
            out.values[key] = d;
          else
            outOfRange();
        }
      } else {
        keep();  // null, a list or an object: nothing the game reads
      }
      sc.space();
      if (sc.at(',')) {
        ++sc.i;
        continue;
      }
      if (!sc.at('}')) return broken();
      ++sc.i;
      break;
    }
  }
  sc.space();
  if (sc.more()) return broken();
  return true;
}

std::string writeRecord(const FileStore::Record& r, bool withKept) {
  std::map<std::string, std::string> lines;
  for (const auto& [k, v] : r.values) {
    if (auto b = std::get_if<bool>(&v))
      lines[k] = *b ? "true" : "false";
    else if (auto i = std::get_if<std::int64_t>(&v))
      lines[k] = std::to_string(*i);
    else if (auto d = std::get_if<double>(&v))
      lines[k] = json(*d).dump();
    else if (auto s = std::get_if<std::string>(&v))
      lines[k] = quote(*s);
  }
  if (withKept)
    for (const auto& [k, raw] : r.kept) lines.emplace(k, raw);
  if (lines.empty()) return "{}\n";
  std::string text = "{";
  const char* sep = "\n ";
  for (const auto& [k, v] : lines) {
    text += sep + quote(k) + ": " + v;
    sep = ",\n ";
  }
  return text + "\n}\n";
}

// --- the file ------------------------------------------------------------------------------

enum class Found {
  nothing,
  record,
  notRegular,  // not read, left as it is, replaced at the next flush
  damaged,     // a regular file that is no record: set aside
  forbidden,   // may not be read: left as it is, and never replaced
  unreadable,  // another error: not read, left as it is
};

struct Reading {
  Found found = Found::nothing;
  std::string why;
  FileStore::Record record;
  std::vector<std::string> notes;
};

const char* kindOf(mode_t m) {
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a pipe";
  if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
  if (S_ISSOCK(m)) return "a socket";
  return "not a regular file";
}

Reading readFile(const fs::path& p) {
  Reading r;
  auto fail = [&](Found f, std::string why) {
    r.found = f;
    r.why = std::move(why);
    return r;
  };
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) {
    if (errno == ENOENT) return r;
    if (errno == EACCES) return fail(Found::forbidden, "cannot be read (permission denied)");
    if (errno == ELOOP) return fail(Found::notRegular, "is a loop of links");
    return fail(Found::unreadable,
                std::string("cannot be examined (") + std::strerror(errno) + ")");
  }
  if (!S_ISREG(st.st_mode)) return fail(Found::notRegular, std::string("is ") + kindOf(st.st_mode));
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSaveBytes)
    return fail(Found::damaged, "is larger than " + std::to_string(kMaxSaveBytes) + " bytes");
  // Not blocking and no terminal: whatever replaced the file since the look above cannot hang
  // the start.
  int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM)
      return fail(Found::forbidden, "cannot be read (permission denied)");
    return fail(Found::unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(Found::notRegular, "is not a regular file");
  }
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      ::close(fd);
      return fail(Found::unreadable, std::string("cannot be read (") + std::strerror(e) + ")");
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > kMaxSaveBytes) {
      ::close(fd);
      return fail(Found::damaged, "is larger than " + std::to_string(kMaxSaveBytes) + " bytes");
    }
  }
  ::close(fd);
  if (text.empty()) return fail(Found::damaged, "is empty");
  std::string why;
  if (!parseRecord(text, r.record, r.notes, why)) {
    r.record = {};
    r.notes.clear();
    return fail(Found::damaged, why);
  }
  r.found = Found::record;
  return r;
}

// Where the record is read from and written to. A save that is a link keeps its link: the
// record goes to the file it points to (made when it is missing). Only a link to something that
// is no file (a device, a folder) is replaced by the record itself.
struct Place {
  fs::path read, write;
  bool replacesLink = false;
};

Place placeOf(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {file, file};
  fs::path p = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) return {file, file, true};
    p = to.is_absolute() ? to : p.parent_path() / to;
    if (::lstat(p.c_str(), &st) != 0) return {p, p};  // dangling: the write makes the target
    if (S_ISREG(st.st_mode)) return {p, p};
    if (!S_ISLNK(st.st_mode)) return {p, file, true};
  }
  return {file, file, true};
}

// Holds an advisory lock on the save folder for as long as it lives: every store of the folder,
// in this process or another, reads, sets aside and flushes under it.
class FolderLock {
 public:
  FolderLock(const fs::path& dir, std::string& why) {
    fd_ = ::open(FileStoreFactory::lockFileIn(dir).c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      why = std::string("the lock file cannot be opened (") + std::strerror(errno) + ")";
      return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      why = "the lock file is not a regular file";
      release();
      return;
    }
    auto until = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > until) {
        why = errno == EWOULDBLOCK ? "another instance holds the save folder's lock"
                                   : std::string("the lock failed (") + std::strerror(errno) + ")";
        release();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  void release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
  }
  int fd_ = -1;
};

// Under the folder's lock no flush is under way, so every temporary file there is left by a
// writer that died before its rename and holds nothing the record lacks, whatever its number.
void removeTemporaries(const fs::path& file) {
  std::error_code ec;
  std::string prefix = file.filename().string() + ".tmp";
  fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string n = e.path().filename().string();
    if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
    if (n.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    std::error_code rec;
    fs::remove(e.path(), rec);
  }
}

// Renames `p` to the first free "<p>.corrupt", "<p>.corrupt2", ...; never replaces a copy, not
// even one that another instance makes at the same moment.
bool setAside(const fs::path& p, fs::path& aside, std::string& why) {
  for (int n = 1; n <= 10000; ++n) {
    aside = p;
    aside += n == 1 ? ".corrupt" : ".corrupt" + std::to_string(n);
    if (::renameat2(AT_FDCWD, p.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return true;
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without that rename: a second name never replaces one either.
      if (::link(p.c_str(), aside.c_str()) == 0) {
        ::unlink(p.c_str());
        return true;
      }
      if (errno == EEXIST) continue;
    }
    why = std::strerror(errno);
    return false;
  }
  why = "every set-aside name is taken";
  return false;
}

// Writes all of `text` to `path` and syncs it to the device.
bool writeSynced(const fs::path& path, const std::string& text, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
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
void syncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path folderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

}  // namespace

FileStore::FileStore(fs::path file, TraceFn trace)
    : file_(std::move(file)), trace_(std::move(trace)) {
  std::error_code ec;
  if (!fs::is_directory(folderOf(file_), ec)) return;
  std::string lockWhy;
  FolderLock lock(folderOf(file_), lockWhy);
  if (lock.held()) removeTemporaries(file_);
  Place place = placeOf(file_);
  Reading r = readFile(place.read);
  std::string name = "save file " + file_.string();
  switch (r.found) {
    case Found::nothing:
      return;
    case Found::record:
      record_ = std::move(r.record);
      onDisk_ = record_.values;
      for (const auto& n : r.notes) note(name + ": " + n);
      return;
    case Found::notRegular:
    case Found::unreadable:
      note(name + " " + r.why + "; not read, left as it is; starting from defaults");
      return;
    case Found::forbidden:
      note(name + " " + r.why + "; left as it is and not replaced; starting from defaults");
      return;
    case Found::damaged:
      break;
  }
  fs::path aside;
  std::string why = lockWhy;
  if (lock.held() && setAside(place.read, aside, why))
    note(name + " " + r.why + "; set aside as " + aside.string() + "; starting from defaults");
  else
    note(name + " " + r.why + "; it could not be set aside (" + why + "); starting from defaults");
}

void FileStore::note(const std::string& line) const {
  if (trace_)
    trace_(line);
  else
    std::cerr << line << "\n";
}

rt::Value FileStore::get(const std::string& key) const {
  auto it = record_.values.find(key);
  return it == record_.values.end() ? rt::Value{} : it->second;
}

void FileStore::set(const std::string& key, const rt::Value& v) {
  if (std::holds_alternative<std::monostate>(v) ||
      std::holds_alternative<std::shared_ptr<rt::Clip>>(v)) {
    record_.values.erase(key);
  } else {
    record_.values[key] = v;
  }
  record_.kept.erase(key);
  changed_.insert(key);
  if (retry_) flush();
}

rt::Value FileStore::stored(const std::string& key) const {
  auto it = onDisk_.find(key);
  return it == onDisk_.end() ? rt::Value{} : it->second;
}

bool FileStore::flush() {
  std::string name = "save file " + file_.string();
  auto failed = [&](const std::string& why) {
    retry_ = true;
    note(name + " not written (" + why + "); will retry at the next write");
    return false;
  };
  std::error_code ec;
  fs::create_directories(folderOf(file_), ec);
  std::string why;
  FolderLock lock(folderOf(file_), why);
  if (!lock.held()) return failed(why);

  Place place = placeOf(file_);
  if (place.write != file_) removeTemporaries(place.write);
  removeTemporaries(file_);
  // The record as it is now, with what this store changed put in.
  Reading now = readFile(place.read);
  Record merged;
  switch (now.found) {
    case Found::nothing:
      break;
    case Found::record:
      merged = std::move(now.record);
      break;
    case Found::forbidden:
      // Replacing a record that cannot be read would lose it for good.
      return failed("the record there " + now.why);
    case Found::damaged: {
      fs::path aside;
      if (setAside(place.read, aside, why))
        note(name + " " + now.why + "; set aside as " + aside.string());
      else
        return failed(now.why + " and could not be set aside (" + why + ")");
      merged = record_;
      break;
    }
    case Found::notRegular:
    case Found::unreadable:
      merged = record_;
      break;
  }
  for (const auto& k : changed_) {
    merged.kept.erase(k);
    auto it = record_.values.find(k);
    if (it == record_.values.end())
      merged.values.erase(k);
    else
      merged.values[k] = it->second;
  }
  std::string text = writeRecord(merged, true);
  if (text.size() > kMaxSaveBytes) {
    // Keeping unknown values must never make the record too large to be read again.
    merged.kept.clear();
    text = writeRecord(merged, false);
    if (text.size() > kMaxSaveBytes)
      return failed("the record is larger than " + std::to_string(kMaxSaveBytes) + " bytes");
    note(name + ": the values the game does not know are dropped to keep the record readable");
  }
  if (place.replacesLink)
    note(name + " is a link to something that is not a file; the record replaces the link");
  else if (now.found == Found::notRegular)
    note(name + " " + now.why + "; the record replaces it");

  // One temporary name a process, next to the file it replaces.
  fs::path tmp = place.write;
  tmp += ".tmp" + std::to_string(::getpid());
  if (fault && fault("write")) return failed("write failed");
  if (!writeSynced(tmp, text, why)) {
    fs::remove(tmp, ec);
    return failed(why);
  }
  if (fault && fault("rename")) {
    // A crash here leaves the temporary file behind and the record as it was.
    retry_ = true;
    note(name + " not written (cut off before the rename); will retry at the next write");
    return false;
  }
  if (::rename(tmp.c_str(), place.write.c_str()) != 0) {
    why = std::strerror(errno);
    fs::remove(tmp, ec);
    return failed(why);
  }
  syncFolder(folderOf(place.write));
  record_ = std::move(merged);
  onDisk_ = record_.values;
  changed_.clear();
  retry_ = false;
  return true;
}

fs::path FileStoreFactory::fileFor(const std::string& name) const {
  // Store names come from the game, but a name never reaches outside the save folder.
  return dir_ / ((safeName(name) ? name : std::string("store")) + ".json");
}

fs::path FileStoreFactory::lockFileIn(const fs::path& dir) {
  return dir / "save.lock";
}

std::shared_ptr<rt::Store> FileStoreFactory::open(const std::string& name) {
  return std::make_shared<FileStore>(fileFor(name), trace_);
}

fs::path FileStoreFactory::userDataDir() {
  if (char* p = SDL_GetPrefPath("", kAppFolder)) {
    fs::path dir(p);
    SDL_free(p);
    return dir;
  }
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / kAppFolder;
  if (const char* h = std::getenv("HOME"); h && *h)
    return fs::path(h) / ".local" / "share" / kAppFolder;
  return fs::current_path() / (std::string(".") + kAppFolder);
}

}  // namespace platform
