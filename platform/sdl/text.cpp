#include "platform/sdl/text.hpp"

#include <SDL2/SDL_ttf.h>

#include <array>
#include <filesystem>

namespace platform {

namespace {
const char* fontPath(bool bold) {
  static const std::array<const char*, 4> regular = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                     "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", nullptr, nullptr};
  static const std::array<const char*, 4> boldFaces = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr, nullptr};
  for (const char* p : bold ? boldFaces : regular)
    if (p && std::filesystem::exists(p)) return p;
  return nullptr;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* r) : r_(r) { ttfReady_ = TTF_WasInit() || TTF_Init() == 0; }

TextCache::~TextCache() {
  for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex);
  for (auto& [k, f] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

void* TextCache::font(int size, bool bold) {
  int key = size * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const char* p = fontPath(bold);
  TTF_Font* f = p ? TTF_OpenFont(p, size) : nullptr;
  fonts_[key] = f;
  return f;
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
  auto* f = static_cast<TTF_Font*>(font(size, bold));
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  if (cache_.size() > 2000) {
    for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex);
    cache_.clear();
  }
  cache_[key] = Entry{t, w, h, ++clock_};
  return t;
}

}  // namespace platform
