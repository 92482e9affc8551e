#pragma once
// Text in the game's fonts: shaped by HarfBuzz through SDL2_ttf, each script in its own font,
// right-to-left where the script reads so, rendered to textures and kept for reuse.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/sdl/fonts.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* r);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  // A texture of the text in white (tinted by the caller), or nullptr when nothing can be
  // drawn. Lines are cut at "\n" and centred on each other.
  SDL_Texture* get(const std::string& text, int pixelSize, bool bold, int& w, int& h);
  // A surface of one line, owned by the caller (nullptr when nothing can be drawn).
  SDL_Surface* renderLine(const std::string& line, int pixelSize, bool bold);
  // Characters of the text that no font of the game can show (they would be empty boxes).
  int missingGlyphs(const std::string& text, bool bold = false);
  bool ready() const { return ttfReady_; }

 private:
  struct Entry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  TTF_Font* font(FontScript script, int size, bool bold);
  TTF_Font* fontFor(char32_t c, FontScript preferred, int size, bool bold);
  SDL_Surface* renderBlock(const std::string& text, int size, bool bold);
  void evict();

  SDL_Renderer* r_;
  std::unordered_map<std::string, Entry> cache_;
  std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
  std::array<std::array<FontFace, 2>, static_cast<std::size_t>(FontScript::Count)> faces_{};
  std::array<std::array<bool, 2>, static_cast<std::size_t>(FontScript::Count)> looked_{};
  std::uint64_t clock_ = 0;
  bool ttfReady_ = false;
};

}  // namespace platform
