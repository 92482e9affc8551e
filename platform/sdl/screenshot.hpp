#pragma once
// The console's `screenshot`: the window's renderer drawing into a picture in memory (SDL's
// software renderer on a surface), saved as PNG. Needs no display.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/renderer.hpp"
#include "runtime/runtime.hpp"

namespace platform {

class Offscreen {
 public:
  // A picture of w x h pixels; the stage is stretched over it as over a window.
  Offscreen(int w, int h);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
  bool ok() const { return renderer_ != nullptr; }
  // Draws the runtime's current frame; the picture stays until the next draw.
  void draw(rt::Runtime& rt, const Overlay* overlay = nullptr);
  SDL_Surface* surface() const { return surface_; }
  Renderer& renderer() { return *draw_; }
  // Writes the picture as PNG; an error text, empty on success.
  std::string save(const std::string& file) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> draw_;
};

// The console's screenshots: pictures at the design size of the game's stage. Draws the current
// frame into the PNG file; returns an error text, empty on success.
std::function<std::string(rt::Runtime&, const std::string& file)> offscreenScreenshotter();

}  // namespace platform
