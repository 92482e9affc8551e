#include "platform/sdl/text.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {
constexpr std::size_t kMaxTextures = 1500;

// One piece of a run that one font can show entirely.
struct Piece {
  std::string text;
  TTF_Font* font = nullptr;
};
}  // namespace

TextCache::TextCache(SDL_Renderer* r) : r_(r) { ttfReady_ = TTF_WasInit() || TTF_Init() == 0; }

TextCache::~TextCache() {
  for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(FontScript script, int size, bool bold) {
  auto key = std::make_tuple(static_cast<int>(script), size, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  auto si = static_cast<std::size_t>(script);
  std::size_t bi = bold ? 1 : 0;
  // Faces are looked up the first time a script is needed, not at start-up.
  if (!looked_[si][bi]) {
    looked_[si][bi] = true;
    faces_[si][bi] = findFace(script, bold);
    if (faces_[si][bi].path.empty() && bold) faces_[si][bi] = findFace(script, false);
  }
  const FontFace& face = faces_[si][bi];
  TTF_Font* f = face.path.empty() ? nullptr : TTF_OpenFontIndex(face.path.c_str(), size, face.index);
  if (f) {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A script without a bold face of its own is emboldened rather than shown regular.
    const char* style = TTF_FontFaceStyleName(f);
    if (bold && (!style || std::string(style).find("Bold") == std::string::npos)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  fonts_[key] = f;
  return f;
}

TTF_Font* TextCache::fontFor(char32_t c, FontScript preferred, int size, bool bold) {
  TTF_Font* f = font(preferred, size, bold);
  if (f && (needsNoGlyph(c) || TTF_GlyphIsProvided32(f, c))) return f;
  for (int s = 0; s < static_cast<int>(FontScript::Count); ++s) {
    if (s == static_cast<int>(preferred)) continue;
    TTF_Font* o = font(static_cast<FontScript>(s), size, bold);
    if (o && TTF_GlyphIsProvided32(o, c)) return o;
  }
  return f;
}

int TextCache::missingGlyphs(const std::string& text, bool bold) {
  if (!ttfReady_) return static_cast<int>(decodeUtf8(text).size());
  int missing = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    for (const TextRun& run : itemize(line))
      for (char32_t c : decodeUtf8(run.text)) {
        if (needsNoGlyph(c)) continue;
        TTF_Font* f = fontFor(c, run.font, 16, bold);
        if (!f || !TTF_GlyphIsProvided32(f, c)) ++missing;
      }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return missing;
}

SDL_Surface* TextCache::renderLine(const std::string& line, int size, bool bold) {
  if (!ttfReady_) return nullptr;
  struct Part {
    SDL_Surface* s;
    int ascent;
  };
  std::vector<Part> parts;
  for (const TextRun& run : itemize(line)) {
    // Cut the run where its font lacks a character; the pieces keep the run's direction.
    std::vector<Piece> pieces;
    for (char32_t c : decodeUtf8(run.text)) {
      TTF_Font* f = fontFor(c, run.font, size, bold);
      if (pieces.empty() || (pieces.back().font != f && !needsNoGlyph(c))) pieces.push_back(Piece{{}, f});
      appendUtf8(pieces.back().text, c);
    }
    if (run.rtl) std::reverse(pieces.begin(), pieces.end());
    for (const Piece& p : pieces) {
      if (!p.font || p.text.empty()) continue;
      TTF_SetFontDirection(p.font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(p.font, run.script);
      SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (s) parts.push_back({s, TTF_FontAscent(p.font)});
    }
  }
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) return parts[0].s;
  // Runs in different fonts share one baseline.
  int ascent = 0, below = 0, width = 0;
  for (const auto& p : parts) {
    ascent = std::max(ascent, p.ascent);
    below = std::max(below, p.s->h - p.ascent);
    width += p.s->w;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + below, 32, SDL_PIXELFORMAT_ARGB8888);
  int x = 0;
  for (const auto& p : parts) {
    if (out) {
      SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, ascent - p.ascent, p.s->w, p.s->h};
      SDL_BlitSurface(p.s, nullptr, out, &dst);
    }
    x += p.s->w;
    SDL_FreeSurface(p.s);
  }
  return out;
}

SDL_Surface* TextCache::renderBlock(const std::string& text, int size, bool bold) {
  if (text.find('\n') == std::string::npos) return renderLine(text, size, bold);
  std::vector<SDL_Surface*> lines;
  std::size_t start = 0;
  int width = 0, height = 0;
  int lineHeight = size * 5 / 4;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    SDL_Surface* s = renderLine(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), size, bold);
    lines.push_back(s);
    if (s) width = std::max(width, s->w);
    height += s ? std::max(s->h, lineHeight) : lineHeight;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  SDL_Surface* out = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  int y = 0;
  for (SDL_Surface* s : lines) {
    if (out && s) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_Rect dst{(width - s->w) / 2, y, s->w, s->h};
      SDL_BlitSurface(s, nullptr, out, &dst);
    }
    y += s ? std::max(s->h, lineHeight) : lineHeight;
    if (s) SDL_FreeSurface(s);
  }
  return out;
}

void TextCache::evict() {
  // Drop the older half: a scene change brings a new set of captions.
  std::vector<std::uint64_t> ages;
  ages.reserve(cache_.size());
  for (auto& [k, e] : cache_) ages.push_back(e.used);
  std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2), ages.end());
  std::uint64_t cut = ages[ages.size() / 2];
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.used < cut) {
      SDL_DestroyTexture(it->second.tex);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* TextCache::get(const std::string& text, int size, bool bold, int& w, int& h) {
  if (!ttfReady_ || text.empty() || size < 1) return nullptr;
  size = std::min(size, 400);
  std::string key = std::to_string(size) + (bold ? "b:" : ":") + text;
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.used = ++clock_;
    w = it->second.w;
    h = it->second.h;
    return it->second.tex;
  }
  SDL_Surface* s = renderBlock(text, size, bold);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (cache_.size() >= kMaxTextures) evict();
  cache_[key] = Entry{t, w, h, ++clock_};
  return t;
}

}  // namespace platform
