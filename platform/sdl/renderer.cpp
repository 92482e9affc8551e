#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/text.hpp"

namespace platform {

namespace {
SDL_Color rgb(std::uint32_t c, double a) {
  return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF), static_cast<Uint8>(c & 0xFF),
                   static_cast<Uint8>(std::clamp(a, 0.0, 1.0) * 255)};
}

void fillEllipse(SDL_Renderer* r, const SDL_FRect& b) {
  double rx = b.w / 2, ry = b.h / 2, cx = b.x + rx, cy = b.y + ry;
  for (int row = 0; row < static_cast<int>(b.h); ++row) {
    double dy = (row + 0.5 - ry) / ry;
    double half = rx * std::sqrt(std::max(0.0, 1 - dy * dy));
    SDL_RenderDrawLineF(r, static_cast<float>(cx - half), static_cast<float>(b.y + row), static_cast<float>(cx + half),
                        static_cast<float>(b.y + row));
  }
  (void)cy;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* r) : r_(r), text_(std::make_unique<TextCache>(r)) {}
Renderer::~Renderer() = default;

void Renderer::draw(rt::Runtime& rt, double sx, double sy) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  drawClip(*rt.stage(), 0, 0, sx, sy, 1, nullptr);
}

void Renderer::drawClip(const rt::Clip& c, double ox, double oy, double kx, double ky, double alpha, SDL_Rect* clip) {
  if (!c.visible || alpha <= 0.001) return;
  // (ox, oy) and (kx, ky): where this clip's origin lands in pixels, and pixels per local unit.
  alpha *= std::clamp(c.alpha, 0.0, 1.0);
  SDL_Rect myClip;
  SDL_Rect* activeClip = clip;
  if (c.clipRect) {
    const rt::Rect& cr = *c.clipRect;
    myClip = SDL_Rect{static_cast<int>(std::floor(ox + cr.x * kx)), static_cast<int>(std::floor(oy + cr.y * ky)),
                      static_cast<int>(std::ceil(cr.w * kx)), static_cast<int>(std::ceil(cr.h * ky))};
    if (clip) SDL_IntersectRect(&myClip, clip, &myClip);
    activeClip = &myClip;
  }
  SDL_RenderSetClipRect(r_, activeClip);
  if (const rt::Symbol* s = c.symbol()) {
    const rt::Shape& sh = s->shapeAt(c.currentFrame());
    SDL_FRect box{static_cast<float>(ox + sh.box.x * kx), static_cast<float>(oy + sh.box.y * ky),
                  static_cast<float>(sh.box.w * kx), static_cast<float>(sh.box.h * ky)};
    if (c.glow && c.glow->alpha > 0) {
      SDL_Color g = rgb(c.glow->color, c.glow->alpha * alpha * 0.5);
      SDL_SetRenderDrawColor(r_, g.r, g.g, g.b, g.a);
      float bx = static_cast<float>(c.glow->blurX * std::abs(kx)), by = static_cast<float>(c.glow->blurY * std::abs(ky));
      SDL_FRect gb{box.x - bx, box.y - by, box.w + 2 * bx, box.h + 2 * by};
      SDL_RenderFillRectF(r_, &gb);
    }
    if (sh.kind != rt::ShapeKind::None) {
      SDL_Color f = rgb(sh.fill, sh.fillAlpha * alpha);
      SDL_SetRenderDrawColor(r_, f.r, f.g, f.b, f.a);
      if (sh.kind == rt::ShapeKind::Ellipse) fillEllipse(r_, box);
      else SDL_RenderFillRectF(r_, &box);
      if (sh.lineWidth > 0) {
        SDL_Color l = rgb(sh.line, alpha);
        SDL_SetRenderDrawColor(r_, l.r, l.g, l.b, l.a);
        SDL_RenderDrawRectF(r_, &box);
      }
    }
    auto drawText = [&](const std::string& t, double size, std::uint32_t col, bool bold, const std::string& align) {
      int w = 0, h = 0;
      int px = static_cast<int>(std::lround(size * std::abs(ky)));
      SDL_Texture* tex = text_->get(t, px, bold, w, h);
      if (!tex) return;
      SDL_Color tc = rgb(col, alpha);
      SDL_SetTextureColorMod(tex, tc.r, tc.g, tc.b);
      SDL_SetTextureAlphaMod(tex, tc.a);
      float fw = static_cast<float>(w), fh = static_cast<float>(h);
      float tx = align == "left" ? box.x : align == "right" ? box.x + box.w - fw : box.x + (box.w - fw) / 2;
      SDL_FRect dst{tx, box.y + (box.h - fh) / 2, fw, fh};
      SDL_RenderCopyF(r_, tex, nullptr, &dst);
    };
    if (s->isText) drawText(c.text, s->text.size, s->text.color, s->text.bold, s->text.align);
    else if (!sh.caption.empty()) drawText(sh.caption, sh.captionSize, sh.captionColor, false, "center");
  }
  for (const auto& k : c.children())
    drawClip(*k, ox + k->x * kx, oy + k->y * ky, kx * k->scaleX, ky * k->scaleY, alpha, activeClip);
  SDL_RenderSetClipRect(r_, clip);
}

}  // namespace platform
