#include "shell/lookup.hpp"

#include <vector>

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

}  // namespace

std::string lookupText(std::string_view table, std::string_view keyBytes) {
  std::u32string text = decode(table);
  if (!text.empty() && text.front() == U'\uFEFF') text.erase(0, 1);
  const std::u32string key = decode(keyBytes);
  std::u32string_view all(text), last;
  std::size_t start = 0;
  // Every line, the empty one after a final LF included, is scanned in turn.
  while (true) {
    std::size_t end = all.find(U'\n', start);
    std::u32string_view line =
        all.substr(start, end == std::u32string_view::npos ? all.npos : end - start);
    std::u32string_view part = line.substr(0, line.find(U'|'));
    last = part.size() > key.size() ? part.substr(key.size()) : std::u32string_view();
    if (part.substr(0, key.size()) == key && part.find(key, 1) == std::u32string_view::npos)
      return encode(last);
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }
  return encode(last);
}

}  // namespace shell
