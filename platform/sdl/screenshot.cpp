/*
 * Draws the runtime's current frame into a surface in memory and writes that surface out as PNG.
 * Surface, software renderer and Renderer are built in that order, each on the one before; ok()
 * tells whether the first two succeeded. The screenshot function holds one such picture between
 * calls, draws into it and then saves it.
 */
#include "platform/sdl/screenshot.hpp"

#include <SDL2/SDL_image.h>

#include <cmath>

namespace platform {

Offscreen::Offscreen(int w, int h) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) draw_ = std::make_unique<Renderer>(renderer_);
}

Offscreen::~Offscreen() {
  // Taken down in reverse order of building: the drawing objects use renderer_, which in turn
  // draws into surface_.
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::draw(rt::Runtime& rt, const Overlay* overlay) {
  if (!renderer_) return;
  double sx = surface_->w / rt.library().stageWidth(), sy = surface_->h / rt.library().stageHeight();
  draw_->draw(rt, sx, sy, overlay);
  SDL_RenderPresent(renderer_);
}

std::string Offscreen::save(const std::string& file) const {
  if (!surface_) return "no picture";
  if (IMG_SavePNG(surface_, file.c_str()) != 0) return std::string("cannot write ") + file + ": " + IMG_GetError();
  return {};
}

std::function<std::string(rt::Runtime&, const std::string& file)> offscreenScreenshotter() {
  // One picture for the whole console session: fonts are opened once, not at every shot.
  auto shot = std::make_shared<std::unique_ptr<Offscreen>>();
  return [shot](rt::Runtime& rt, const std::string& file) -> std::string {
    int w = static_cast<int>(std::lround(rt.library().stageWidth()));
    int h = static_cast<int>(std::lround(rt.library().stageHeight()));
    auto& o = *shot;
    // A picture whose making failed is tried anew at the next shot, and so is one whose size no
    // longer matches the rounded stage size.
    if (!o || !o->ok() || o->surface()->w != w || o->surface()->h != h) o = std::make_unique<Offscreen>(w, h);
    if (!o->ok()) return std::string("no renderer: ") + SDL_GetError();
    o->draw(rt);
    return o->save(file);
  };
}

}  // namespace platform
