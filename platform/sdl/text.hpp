#pragma once
// Text in the game's fonts, rendered to textures and kept for reuse.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* r);
  ~TextCache();
  // A texture of the text in white (tinted by the caller), or nullptr when no font serves.
  SDL_Texture* get(const std::string& text, int pixelSize, bool bold, int& w, int& h);

 private:
  struct Entry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  void* font(int size, bool bold);
  SDL_Renderer* r_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<int, void*> fonts_;
  std::uint64_t clock_ = 0;
  bool ttfReady_ = false;
};

}  // namespace platform
