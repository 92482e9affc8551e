#include "shell/lookup.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace shell {

namespace {

// UTF-8 to code points; a malformed byte becomes U+FFFD, as a decoder of the platform would.
std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c >> 6) != 0x2) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (len == 2 && cp < 0x80) ||
               (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)))
      ok = false;
    if (ok) {
      out.push_back(cp);
      i += static_cast<std::size_t>(len);
    } else {
      out.push_back(U'\uFFFD');
      ++i;
    }
  }
  return out;
}

std::string encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// The text a line offers for a key of `k` characters.
std::u32string_view offer(std::u32string_view part, std::size_t k) {
  return part.size() > k ? part.substr(k) : std::u32string_view();
}

bool answers(std::u32string_view part, std::u32string_view key) {
  return part.substr(0, key.size()) == key && part.find(key, 1) == std::u32string_view::npos;
}

// The table as characters, its byte-order mark dropped.
std::u32string textOf(std::string_view bytes) {
  std::u32string text = decode(bytes);
  if (!text.empty() && text.front() == U'\uFEFF') text.erase(0, 1);
  return text;
}

// Calls `f` with every line of the text up to its first "|", the empty line after a final LF
// included, until `f` answers true; returns the last part it was given.
template <class F>
std::u32string_view eachPart(std::u32string_view all, F f) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = all.find(U'\n', start);
    std::u32string_view line =
        all.substr(start, end == std::u32string_view::npos ? all.npos : end - start);
    std::u32string_view part = line.substr(0, line.find(U'|'));
    if (f(part) || end == std::u32string_view::npos) return part;
    start = end + 1;
  }
}

}  // namespace

LabelTable::LabelTable(std::string_view bytes) {
  const std::u32string text = textOf(bytes);
  eachPart(text, [this](std::u32string_view part) {
    parts_.emplace_back(part);
    return false;
  });
  // A key whose only "=" ends it is answered by the first line whose text up to its first "="
  // is that key and that does not hold it a second time.
  for (const std::u32string& part : parts_) {
    std::size_t eq = part.find(U'=');
    if (eq == std::u32string::npos) continue;
    std::u32string key = part.substr(0, eq + 1);
    if (answers_.count(key) || !answers(part, key)) continue;
    answers_.emplace(std::move(key), encode(std::u32string_view(part).substr(eq + 1)));
  }
}

std::string LabelTable::lookup(std::string_view keyBytes) const {
  const std::u32string key = decode(keyBytes);
  if (!key.empty() && key.find(U'=') == key.size() - 1) {
    if (auto it = answers_.find(key); it != answers_.end()) return it->second;
    return encode(offer(parts_.back(), key.size()));
  }
  for (const std::u32string& part : parts_)
    if (answers(part, key)) return encode(offer(part, key.size()));
  return encode(offer(parts_.back(), key.size()));
}

std::string lookupText(std::string_view table, std::string_view keyBytes) {
  const std::u32string text = textOf(table), key = decode(keyBytes);
  std::u32string_view found =
      eachPart(text, [&](std::u32string_view part) { return answers(part, key); });
  return encode(offer(found, key.size()));
}

const LabelTable& decodedTable(std::string_view staticBytes) {
  static std::mutex guard;
  static std::map<std::pair<const char*, std::size_t>, std::unique_ptr<const LabelTable>> tables;
  std::lock_guard<std::mutex> lock(guard);
  auto& t = tables[{staticBytes.data(), staticBytes.size()}];
  if (!t) t = std::make_unique<const LabelTable>(staticBytes);
  return *t;
}

}  // namespace shell
