#pragma once
// Draws the clip tree with SDL: the placeholder pictures, text fields, alpha, scale, glow, clipping.
#include <SDL2/SDL.h>

#include <memory>

#include "runtime/runtime.hpp"

namespace platform {

class TextCache;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* r);
  ~Renderer();
  // Draws the stage scaled by (sx, sy) from design units to pixels.
  void draw(rt::Runtime& rt, double sx, double sy);

 private:
  void drawClip(const rt::Clip& c, double ox, double oy, double kx, double ky, double alpha, SDL_Rect* clip);
  SDL_Renderer* r_;
  std::unique_ptr<TextCache> text_;
};

}  // namespace platform
