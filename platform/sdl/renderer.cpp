#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/text.hpp"

namespace platform {

namespace {

constexpr int kCornerPoints = 10;
constexpr double kPi = 3.14159265358979323846;

SDL_Color rgb(std::uint32_t c, double a) {
  return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF), static_cast<Uint8>(c & 0xFF),
                   static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255))};
}

SDL_FRect normalized(SDL_FRect b) {
  if (b.w < 0) {
    b.x += b.w;
    b.w = -b.w;
  }
  if (b.h < 0) {
    b.y += b.h;
    b.h = -b.h;
  }
  return b;
}

void mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
void mixD(std::uint64_t& h, double d) {
  std::uint64_t v = 0;
  static_assert(sizeof v == sizeof d);
  std::memcpy(&v, &d, sizeof v);
  mix(h, v);
}

void signatureOf(const rt::Clip& c, std::uint64_t& h) {
  mix(h, reinterpret_cast<std::uintptr_t>(&c));
  mix(h, c.visible ? 1 : 2);
  if (!c.visible) return;
  mix(h, static_cast<std::uint64_t>(c.currentFrame()));
  mixD(h, c.x);
  mixD(h, c.y);
  mixD(h, c.scaleX);
  mixD(h, c.scaleY);
  mixD(h, c.alpha);
  mix(h, std::hash<std::string>{}(c.text));
  if (c.glow) {
    mix(h, c.glow->color);
    mixD(h, c.glow->alpha);
    mixD(h, c.glow->blurX);
    mixD(h, c.glow->blurY);
    mixD(h, c.glow->strength);
  }
  if (c.clipRect) {
    mixD(h, c.clipRect->x);
    mixD(h, c.clipRect->y);
    mixD(h, c.clipRect->w);
    mixD(h, c.clipRect->h);
  }
  mix(h, c.children().size());
  for (const auto& k : c.children()) signatureOf(*k, h);
}

// Corner radii in pixels of a placeholder shape drawn in `box`.
void shapeRadii(const rt::Shape& sh, const SDL_FRect& box, double kx, double ky, float& rx, float& ry) {
  rx = ry = 0;
  if (sh.kind == rt::ShapeKind::Ellipse) {
    rx = box.w / 2;
    ry = box.h / 2;
  } else if (sh.kind == rt::ShapeKind::RoundRect) {
    double r = std::min(16.0, std::min(std::abs(sh.box.w), std::abs(sh.box.h)) * 0.18);
    rx = static_cast<float>(r * std::abs(kx));
    ry = static_cast<float>(r * std::abs(ky));
  }
}

}  // namespace

std::uint64_t sceneSignature(const rt::Clip& root) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  signatureOf(root, h);
  return h;
}

Renderer::Renderer(SDL_Renderer* r) : r_(r), text_(std::make_unique<TextCache>(r)) {}
Renderer::~Renderer() = default;

void Renderer::draw(rt::Runtime& rt, double sx, double sy, const Overlay* overlay) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  drawClip(*rt.stage(), 0, 0, sx, sy, 1, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  if (overlay) drawOverlay(*overlay, sx, sy);
}

void Renderer::outline(const SDL_FRect& b, float rx, float ry, std::vector<SDL_FPoint>& out) const {
  out.clear();
  rx = std::clamp(rx, 0.0f, b.w / 2);
  ry = std::clamp(ry, 0.0f, b.h / 2);
  // Corner centres, clockwise from the top right, each with its quarter arc.
  const float cx[4] = {b.x + b.w - rx, b.x + b.w - rx, b.x + rx, b.x + rx};
  const float cy[4] = {b.y + ry, b.y + b.h - ry, b.y + b.h - ry, b.y + ry};
  for (int q = 0; q < 4; ++q) {
    for (int i = 0; i < kCornerPoints; ++i) {
      double a = (q - 1) * kPi / 2 + (kPi / 2) * i / (kCornerPoints - 1);
      out.push_back({cx[q] + rx * static_cast<float>(std::cos(a)), cy[q] + ry * static_cast<float>(std::sin(a))});
    }
  }
}

void Renderer::fill(const std::vector<SDL_FPoint>& pts, SDL_Color c) {
  if (pts.size() < 3 || c.a == 0) return;
  verts_.clear();
  index_.clear();
  SDL_FPoint mid{0, 0};
  for (const auto& p : pts) {
    mid.x += p.x;
    mid.y += p.y;
  }
  mid.x /= static_cast<float>(pts.size());
  mid.y /= static_cast<float>(pts.size());
  verts_.push_back({mid, c, {0, 0}});
  for (const auto& p : pts) verts_.push_back({p, c, {0, 0}});
  int n = static_cast<int>(pts.size());
  for (int i = 0; i < n; ++i) {
    index_.push_back(0);
    index_.push_back(1 + i);
    index_.push_back(1 + (i + 1) % n);
  }
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), index_.data(),
                     static_cast<int>(index_.size()));
}

void Renderer::ring(const std::vector<SDL_FPoint>& outer, SDL_Color co, const std::vector<SDL_FPoint>& inner, SDL_Color ci) {
  if (outer.size() != inner.size() || outer.size() < 3 || (co.a == 0 && ci.a == 0)) return;
  verts_.clear();
  index_.clear();
  int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    verts_.push_back({outer[static_cast<std::size_t>(i)], co, {0, 0}});
    verts_.push_back({inner[static_cast<std::size_t>(i)], ci, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
    index_.insert(index_.end(), {a, b, c, b, d, c});
  }
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), index_.data(),
                     static_cast<int>(index_.size()));
}

void Renderer::drawText(const std::string& t, double size, std::uint32_t col, bool bold,
                        const std::string& align, const SDL_FRect& box, double, double ky,
                        double alpha) {
  if (t.empty()) return;
  // Set at the size it shows on screen, in the box's own pixels: a zoomed or stretched field stays
  // sharp and evenly spaced. The layout wraps and shrinks it to the box; only a text that does not
  // fit even at the smallest size is scaled down further.
  int px = static_cast<int>(std::lround(size * std::abs(ky)));
  if (px < 1) return;
  char a = align == "left" ? 'l' : align == "right" ? 'r' : 'c';
  int bw = box.w >= 1 ? static_cast<int>(std::floor(box.w)) : 0,
      bh = box.h >= 1 ? static_cast<int>(std::floor(box.h)) : 0;
  const TextImage* img = text_->get(t, px, bold, a, bw, bh);
  if (!img) return;
  const TextLayout& l = img->layout;
  SDL_Color tc = rgb(col, alpha);
  SDL_SetTextureColorMod(img->tex, tc.r, tc.g, tc.b);
  SDL_SetTextureAlphaMod(img->tex, tc.a);
  float k = 1;
  if (!l.fits) {
    if (bw > 0)
      k = std::min(k, (box.w - 2 * static_cast<float>(l.margin)) / static_cast<float>(l.width));
    if (bh > 0) k = std::min(k, box.h / static_cast<float>(l.height));
  }
  float fw = static_cast<float>(l.width) * k, fh = static_cast<float>(l.height) * k;
  float m = std::min(static_cast<float>(l.margin), std::max(0.0f, (box.w - fw) / 2));
  float tx = a == 'l' ? box.x + m : a == 'r' ? box.x + box.w - m - fw : box.x + (box.w - fw) / 2;
  // The line box is centred, so every script's baseline lands where Latin's does; ink reaching
  // beyond it is kept inside the box.
  float ty =
      box.y + (box.h - static_cast<float>(l.lineBoxHeight) * k) / 2 - static_cast<float>(l.top) * k;
  if (bh > 0 && fh <= box.h) ty = std::clamp(ty, box.y, box.y + box.h - fh);
  SDL_FRect dst{tx, ty, fw, fh};
  SDL_RenderCopyF(r_, img->tex, nullptr, &dst);
}

void Renderer::drawClip(const rt::Clip& c, double ox, double oy, double kx, double ky, double alpha, const SDL_Rect* clip) {
  if (!c.visible) return;
  // (ox, oy) and (kx, ky): where this clip's origin lands in pixels, and pixels per local unit.
  alpha *= std::clamp(c.alpha, 0.0, 1.0);
  if (alpha <= 0.001) return;
  SDL_Rect myClip;
  const SDL_Rect* activeClip = clip;
  if (c.clipRect) {
    const rt::Rect& cr = *c.clipRect;
    SDL_FRect f = normalized({static_cast<float>(ox + cr.x * kx), static_cast<float>(oy + cr.y * ky),
                              static_cast<float>(cr.w * kx), static_cast<float>(cr.h * ky)});
    myClip = SDL_Rect{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), static_cast<int>(std::ceil(f.w)),
                      static_cast<int>(std::ceil(f.h))};
    if (clip && !SDL_IntersectRect(&myClip, clip, &myClip)) return;
    activeClip = &myClip;
  }
  SDL_RenderSetClipRect(r_, activeClip);
  if (c.glow && c.glow->alpha > 0 && c.glow->strength > 0) {
    // An outer glow around the clip's whole picture, fading out over its blur distance; it
    // follows the clip's own outline where that is the whole picture.
    rt::Rect lb = c.localBounds();
    if (!lb.empty()) {
      SDL_FRect b = normalized({static_cast<float>(ox + lb.x * kx), static_cast<float>(oy + lb.y * ky),
                                static_cast<float>(lb.w * kx), static_cast<float>(lb.h * ky)});
      float rx = 0, ry = 0;
      if (const rt::Symbol* sym = c.symbol()) {
        const rt::Shape& own = sym->shapeAt(c.currentFrame());
        bool whole = own.box.x == lb.x && own.box.y == lb.y && own.box.w == lb.w && own.box.h == lb.h;
        if (whole) shapeRadii(own, b, kx, ky, rx, ry);
      }
      float bx = static_cast<float>(std::max(1.0, c.glow->blurX * std::abs(kx)));
      float by = static_cast<float>(std::max(1.0, c.glow->blurY * std::abs(ky)));
      double a = std::min(1.0, c.glow->alpha * std::min(1.0, c.glow->strength / 2)) * alpha;
      outline(b, rx, ry, b_);
      outline({b.x - bx, b.y - by, b.w + 2 * bx, b.h + 2 * by}, rx + bx, ry + by, a_);
      ring(a_, rgb(c.glow->color, 0), b_, rgb(c.glow->color, a));
    }
  }
  if (const rt::Symbol* s = c.symbol()) {
    const rt::Shape& sh = s->shapeAt(c.currentFrame());
    SDL_FRect box = normalized({static_cast<float>(ox + sh.box.x * kx), static_cast<float>(oy + sh.box.y * ky),
                                static_cast<float>(sh.box.w * kx), static_cast<float>(sh.box.h * ky)});
    if (sh.kind != rt::ShapeKind::None) {
      float rx = 0, ry = 0;
      shapeRadii(sh, box, kx, ky, rx, ry);
      SDL_Color f = rgb(sh.fill, sh.fillAlpha * alpha);
      if (sh.kind == rt::ShapeKind::Rect) {
        SDL_SetRenderDrawColor(r_, f.r, f.g, f.b, f.a);
        if (f.a) SDL_RenderFillRectF(r_, &box);
      } else {
        outline(box, rx, ry, a_);
        fill(a_, f);
      }
      if (sh.lineWidth > 0) {
        float lx = static_cast<float>(std::max(1.0, sh.lineWidth * std::abs(kx)));
        float ly = static_cast<float>(std::max(1.0, sh.lineWidth * std::abs(ky)));
        SDL_Color l = rgb(sh.line, alpha);
        outline(box, rx, ry, a_);
        SDL_FRect in{box.x + lx, box.y + ly, std::max(0.0f, box.w - 2 * lx), std::max(0.0f, box.h - 2 * ly)};
        outline(in, std::max(0.0f, rx - lx), std::max(0.0f, ry - ly), b_);
        ring(a_, l, b_, l);
      }
    }
    if (s->isText) drawText(c.text, s->text.size, s->text.color, s->text.bold, s->text.align, box, kx, ky, alpha);
    else if (!sh.caption.empty()) drawText(sh.caption, sh.captionSize, sh.captionColor, false, "center", box, kx, ky, alpha);
  }
  for (const auto& k : c.children())
    drawClip(*k, ox + k->x * kx, oy + k->y * ky, kx * k->scaleX, ky * k->scaleY, alpha, activeClip);
  SDL_RenderSetClipRect(r_, clip);
}

void Renderer::drawOverlay(const Overlay& o, double sx, double sy) {
  auto px = [&](const rt::Rect& r) {
    return SDL_FRect{static_cast<float>(r.x * sx), static_cast<float>(r.y * sy), static_cast<float>(r.w * sx),
                     static_cast<float>(r.h * sy)};
  };
  for (const auto& p : o.panels()) {
    SDL_FRect b = px(p.box);
    SDL_Color f = rgb(p.fill, p.alpha);
    SDL_SetRenderDrawColor(r_, f.r, f.g, f.b, f.a);
    SDL_RenderFillRectF(r_, &b);
    if (p.outline) {
      SDL_SetRenderDrawColor(r_, 230, 230, 230, 255);
      SDL_RenderDrawRectF(r_, &b);
    }
    bool small = p.box.h < 100;
    if (small) {
      drawText(p.title, 20, 0xFFFFFF, true, "center", b, sx, sy, 1);
    } else {
      SDL_FRect title{b.x, b.y + b.h * 0.12f, b.w, static_cast<float>(40 * sy)};
      drawText(p.title, 30, 0xFFFFFF, true, "center", title, sx, sy, 1);
      SDL_FRect msg{b.x + static_cast<float>(10 * sx), title.y + title.h + static_cast<float>(10 * sy),
                    b.w - static_cast<float>(20 * sx), static_cast<float>(36 * sy)};
      drawText(p.message, 20, 0xDDDDDD, false, "center", msg, sx, sy, 1);
    }
    for (const auto& btn : p.buttons) {
      SDL_FRect bb = px(btn.box);
      SDL_SetRenderDrawColor(r_, 70, 110, 160, 255);
      SDL_RenderFillRectF(r_, &bb);
      SDL_SetRenderDrawColor(r_, 230, 230, 230, 255);
      SDL_RenderDrawRectF(r_, &bb);
      drawText(btn.text, 18, 0xFFFFFF, false, "center", bb, sx, sy, 1);
    }
  }
}

}  // namespace platform
