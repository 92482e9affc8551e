#pragma once
// Draws the clip tree with SDL: the placeholder pictures, text fields, alpha, scale, visibility,
// glow and clipping rectangles, and the desktop stand-ins' panels over it.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop_overlay.hpp"
#include "runtime/runtime.hpp"

namespace platform {

class TextCache;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* r);
  ~Renderer();
  // Draws the stage scaled by (sx, sy) from design units to pixels, then the overlay's panels.
  void draw(rt::Runtime& rt, double sx, double sy, const Overlay* overlay = nullptr);
  TextCache& text() { return *text_; }

 private:
  void drawClip(const rt::Clip& c, double ox, double oy, double kx, double ky, double alpha, const SDL_Rect* clip);
  void drawText(const std::string& t, double size, std::uint32_t col, bool bold, const std::string& align,
                const SDL_FRect& box, double kx, double ky, double alpha);
  void drawOverlay(const Overlay& o, double sx, double sy);
  // A rounded rectangle with radii (rx, ry) in pixels: 0 is a rectangle, half the size an ellipse.
  void outline(const SDL_FRect& b, float rx, float ry, std::vector<SDL_FPoint>& out) const;
  void fill(const std::vector<SDL_FPoint>& pts, SDL_Color c);
  void ring(const std::vector<SDL_FPoint>& outer, SDL_Color co, const std::vector<SDL_FPoint>& inner, SDL_Color ci);

  SDL_Renderer* r_;
  std::unique_ptr<TextCache> text_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> index_;
  std::vector<SDL_FPoint> a_, b_;
};

// A digest of everything the renderer draws: the front end redraws when it changes, even where
// game code changed a property without saying so.
std::uint64_t sceneSignature(const rt::Clip& root);

}  // namespace platform
