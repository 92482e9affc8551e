/*
 * Draws a frame by walking the clip tree and turning shapes, glows, captions and overlay panels
 * into SDL calls. The frame's drawing goes through wrappers that take an SdlCalls: without a log
 * they reach SDL at once, with one they append to a DrawLog that can be replayed, counted or
 * hashed. draw and record run the same frame code and differ in that log alone. On an unscaled
 * software renderer, shapes of one colour are turned into rectangles or a texture once and cached
 * between frames. The current blend mode and clip are mirrored in members to skip repeated calls,
 * so both are set anew when a frame starts.
 */
#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/text.hpp"

namespace platform {

// ---- the calls, drawn or recorded ----

int SDL_SetRenderDrawBlendMode(const SdlCalls& c, SDL_BlendMode m) {
  // The `::` names SDL's own function; the wrapper of the same name takes an SdlCalls. A recorded
  // call returns 0, SDL's success, since nothing has been drawn that could fail.
  if (!c.log) return ::SDL_SetRenderDrawBlendMode(c.renderer, m);
  DrawCall d;
  d.op = DrawCall::Op::Blend;
  d.blend = m;
  c.log->add(d);
  return 0;
}

int SDL_RenderSetClipRect(const SdlCalls& c, const SDL_Rect* r) {
  if (!c.log) return ::SDL_RenderSetClipRect(c.renderer, r);
  DrawCall d;
  // "No clip" gets an op of its own, because a stored rectangle cannot stand for the null pointer.
  d.op = r ? DrawCall::Op::Clip : DrawCall::Op::NoClip;
  if (r) d.rect = *r;
  c.log->add(d);
  return 0;
}

int SDL_SetRenderDrawColor(const SdlCalls& c, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  if (!c.log) return ::SDL_SetRenderDrawColor(c.renderer, r, g, b, a);
  DrawCall d;
  d.op = DrawCall::Op::Color;
  d.color = {r, g, b, a};
  c.log->add(d);
  return 0;
}

int SDL_RenderClear(const SdlCalls& c) {
  if (!c.log) return ::SDL_RenderClear(c.renderer);
  // Relies on a default-built DrawCall being a Clear.
  c.log->add(DrawCall{});
  return 0;
}

int SDL_RenderFillRect(const SdlCalls& c, const SDL_Rect* r) {
  if (!c.log) return ::SDL_RenderFillRect(c.renderer, r);
  DrawCall d;
  d.op = DrawCall::Op::FillRect;
  // While recording, r must not be null: the rectangle is copied, and the whole-target meaning of
  // null is not kept.
  d.rect = *r;
  c.log->add(d);
  return 0;
}

int SDL_RenderFillRectF(const SdlCalls& c, const SDL_FRect* r) {
  if (!c.log) return ::SDL_RenderFillRectF(c.renderer, r);
  DrawCall d;
  d.op = DrawCall::Op::FillRectF;
  d.frect = *r;
  c.log->add(d);
  return 0;
}

int SDL_RenderDrawRectF(const SdlCalls& c, const SDL_FRect* r) {
  if (!c.log) return ::SDL_RenderDrawRectF(c.renderer, r);
  DrawCall d;
  d.op = DrawCall::Op::DrawRectF;
  d.frect = *r;
  c.log->add(d);
  return 0;
}

int SDL_RenderGeometry(const SdlCalls& c, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (!c.log) return ::SDL_RenderGeometry(c.renderer, t, v, nv, idx, ni);
  // The log copies the vertices and indices, since the renderer refills its buffers for the next
  // shape.
  c.log->addGeometry(v, nv, idx, ni);  // the renderer draws shapes untextured
  return 0;
}

int SDL_RenderCopyF(const SdlCalls& c, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  if (!c.log) return ::SDL_RenderCopyF(c.renderer, t, src, dst);
  DrawCall d;
  d.op = DrawCall::Op::Copy;
  // Only the pointer is kept, so the texture must live until the last replay of the log.
  d.texture = t;
  d.whole = src == nullptr;
  if (src) d.src = *src;
  if (dst) d.frect = *dst;
  // The tint is the texture's state at this call; the replay sets it again.
  ::SDL_GetTextureColorMod(t, &d.color.r, &d.color.g, &d.color.b);
  ::SDL_GetTextureAlphaMod(t, &d.color.a);
  c.log->add(d);
  return 0;
}

namespace {

// Each step depends on the hash so far, so the same values in another order give another result.
void mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
// Hashes the bits of the float, so 0.0 and -0.0 count as different.
void mixF(std::uint64_t& h, float f) {
  std::uint32_t v = 0;
  static_assert(sizeof v == sizeof f);
  std::memcpy(&v, &f, sizeof v);
  mix(h, v);
}
void mixColor(std::uint64_t& h, SDL_Color c) {
  mix(h, (std::uint64_t{c.r} << 24) | (std::uint64_t{c.g} << 16) | (std::uint64_t{c.b} << 8) | c.a);
}
void mixRect(std::uint64_t& h, const SDL_Rect& r) {
  mix(h, static_cast<std::uint32_t>(r.x));
  mix(h, static_cast<std::uint32_t>(r.y));
  mix(h, static_cast<std::uint32_t>(r.w));
  mix(h, static_cast<std::uint32_t>(r.h));
}
void mixFRect(std::uint64_t& h, const SDL_FRect& r) {
  mixF(h, r.x);
  mixF(h, r.y);
  mixF(h, r.w);
  mixF(h, r.h);
}

}  // namespace

// texts_ and folded_ feed digest and primitives, so they must be reset together with the calls.
void DrawLog::clear() {
  calls_.clear();
  verts_.clear();
  indices_.clear();
  texts_ = 0;
  folded_ = 0;
}

// Stores offsets, not pointers, because verts_ and indices_ may move as they grow. The indices
// stay relative to the shape's own first vertex: a shape logged after one of 41 vertices gets
// vertex = 41, and its index 0 still means its own first corner.
void DrawLog::addGeometry(const SDL_Vertex* v, int nv, const int* idx, int ni) {
  DrawCall d;
  d.op = DrawCall::Op::Geometry;
  d.vertex = static_cast<int>(verts_.size());
  d.vertices = nv;
  d.index = static_cast<int>(indices_.size());
  d.indices = idx ? ni : 0;
  verts_.insert(verts_.end(), v, v + nv);
  if (idx) indices_.insert(indices_.end(), idx, idx + ni);
  calls_.push_back(d);
}

// Adds the words and their layout inputs to the digest, since the copy call that draws them holds
// no more than a texture pointer and a place.
void DrawLog::noteText(const std::string& text, std::initializer_list<std::int64_t> how) {
  mix(texts_, std::hash<std::string>{}(text));
  for (auto v : how) mix(texts_, static_cast<std::uint64_t>(v));
}

void DrawLog::noteShape(std::uint64_t content) {
  mix(texts_, content);
}

// The order must be kept: colour, blend mode and clip are state that the calls after them depend
// on. The tint is set again before each copy, because one texture may be drawn with several tints
// in a frame.
void DrawLog::replay(SDL_Renderer* r) const {
  for (const auto& c : calls_) {
    switch (c.op) {
      case DrawCall::Op::Clear: ::SDL_RenderClear(r); break;
      case DrawCall::Op::Color: ::SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a); break;
      case DrawCall::Op::Blend: ::SDL_SetRenderDrawBlendMode(r, c.blend); break;
      case DrawCall::Op::Clip: ::SDL_RenderSetClipRect(r, &c.rect); break;
      case DrawCall::Op::NoClip: ::SDL_RenderSetClipRect(r, nullptr); break;
      case DrawCall::Op::FillRect: ::SDL_RenderFillRect(r, &c.rect); break;
      case DrawCall::Op::FillRectF: ::SDL_RenderFillRectF(r, &c.frect); break;
      case DrawCall::Op::DrawRectF: ::SDL_RenderDrawRectF(r, &c.frect); break;
      case DrawCall::Op::Geometry:
        ::SDL_RenderGeometry(r, nullptr, verts_.data() + c.vertex, c.vertices, c.indices ? indices_.data() + c.index : nullptr,
                             c.indices);
        break;
      case DrawCall::Op::Copy:
        ::SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        ::SDL_SetTextureAlphaMod(c.texture, c.color.a);
        ::SDL_RenderCopyF(r, c.texture, c.whole ? nullptr : &c.src, &c.frect);
        break;
    }
  }
}

// Counts the calls that put down pixels, not state changes, then takes off folded_, the correction
// for shapes that flatTriangles broke up into rectangles.
std::size_t DrawLog::primitives() const {
  auto n = static_cast<std::ptrdiff_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const DrawCall& c) {
        switch (c.op) {
          case DrawCall::Op::Clear:
          case DrawCall::Op::FillRect:
          case DrawCall::Op::FillRectF:
          case DrawCall::Op::DrawRectF:
          case DrawCall::Op::Geometry:
          case DrawCall::Op::Copy:
            return true;
          default:
            return false;
        }
      }));
  return static_cast<std::size_t>(n - folded_);
}

// Mixes the op before its fields, so a filled and an outlined rectangle of equal size differ.
std::uint64_t DrawLog::digest() const {
  std::uint64_t h = 0xCBF29CE484222325ull;
  mix(h, texts_);
  for (const auto& c : calls_) {
    mix(h, static_cast<std::uint64_t>(c.op));
    switch (c.op) {
      case DrawCall::Op::Clear:
      case DrawCall::Op::NoClip: break;
      case DrawCall::Op::Color: mixColor(h, c.color); break;
      case DrawCall::Op::Blend: mix(h, static_cast<std::uint64_t>(c.blend)); break;
      case DrawCall::Op::Clip:
      case DrawCall::Op::FillRect: mixRect(h, c.rect); break;
      case DrawCall::Op::FillRectF:
      case DrawCall::Op::DrawRectF: mixFRect(h, c.frect); break;
      case DrawCall::Op::Geometry:
        // Texture coordinates are left out, as shapes are drawn without a texture.
        for (int i = 0; i < c.vertices; ++i) {
          const SDL_Vertex& v = verts_[static_cast<std::size_t>(c.vertex + i)];
          mixF(h, v.position.x);
          mixF(h, v.position.y);
          mixColor(h, v.color);
        }
        for (int i = 0; i < c.indices; ++i) mix(h, static_cast<std::uint32_t>(indices_[static_cast<std::size_t>(c.index + i)]));
        break;
      case DrawCall::Op::Copy:
        // A pointer has meaning only within this process and while the texture lives, so digests
        // must not be stored and compared between runs.
        mix(h, reinterpret_cast<std::uintptr_t>(c.texture));
        mixColor(h, c.color);
        if (!c.whole) mixRect(h, c.src);
        mixFRect(h, c.frect);
        break;
    }
  }
  return h;
}

// ---- the renderer ----

namespace {

// Points in each quarter arc. Outlines therefore have 40 points whatever their radii, which lets
// ring pair two of them point by point.
constexpr int kCornerPoints = 10;
constexpr double kPi = 3.14159265358979323846;

// Takes 0xRRGGBB and an opacity cut to 0..1; 0.5 becomes 127.5 and rounds to 128.
SDL_Color rgb(std::uint32_t c, double a) {
  return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF), static_cast<Uint8>(c & 0xFF),
                   static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255))};
}

// A negative scale mirrors a box: x 10 with w -4 becomes x 6 with w 4. outline needs sizes that
// are not negative.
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

// SDL's software renderer covers a triangle's pixels between its corners cut toward zero.
int cut(float v) { return static_cast<int>(v); }

// Corner radii in pixels of a placeholder shape drawn in `box`.
void shapeRadii(const rt::Shape& sh, const SDL_FRect& box, double kx, double ky, float& rx, float& ry) {
  rx = ry = 0;
  if (sh.kind == rt::ShapeKind::Ellipse) {
    rx = box.w / 2;
    ry = box.h / 2;
  } else if (sh.kind == rt::ShapeKind::RoundRect) {
    // The radius is 18% of the shorter side, at most 16 local units: a side of 50 gives 9, a side
    // of 100 gives 16. It is scaled separately on each axis afterwards, so a stretched shape gets
    // elliptical corners.
    double r = std::min(16.0, std::min(std::abs(sh.box.w), std::abs(sh.box.h)) * 0.18);
    rx = static_cast<float>(r * std::abs(kx));
    ry = static_cast<float>(r * std::abs(ky));
  }
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r) : r_{r, nullptr}, text_(std::make_unique<TextCache>(r)) {
  SDL_RendererInfo info;
  software_ = r && ::SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
Renderer::~Renderer() {
  // Cached textures belong to this object and must be destroyed while the SDL renderer still
  // exists. Shapes kept as rectangles have no texture.
  for (auto& [h, list] : shapes_)
    for (auto& f : list)
      if (f.texture) ::SDL_DestroyTexture(f.texture);
}

void Renderer::draw(rt::Runtime& rt, double sx, double sy, const Overlay* overlay) {
  r_.log = nullptr;
  frame(rt, sx, sy, overlay);
}

void Renderer::record(rt::Runtime& rt, double sx, double sy, const Overlay* overlay, DrawLog& log) {
  // The log then holds this frame alone. It points at cached textures, so it should be replayed
  // before later frames let those shapes go.
  log.clear();
  r_.log = &log;
  frame(rt, sx, sy, overlay);
  r_.log = nullptr;
}

void Renderer::frame(rt::Runtime& rt, double sx, double sy, const Overlay* overlay) {
  pictureW_ = static_cast<int>(std::lround(rt.library().stageWidth() * sx));
  pictureH_ = static_cast<int>(std::lround(rt.library().stageHeight() * sy));
  // Must rise before anything is drawn: flatTriangles stamps shapes with this number and
  // dropUnusedShapes compares against it.
  ++frames_;
  exactPixels_ = false;
  if (software_) {
    float kx = 0, ky = 0;
    SDL_Rect view{};
    ::SDL_RenderGetScale(r_.renderer, &kx, &ky);
    ::SDL_RenderGetViewport(r_.renderer, &view);
    // flatten works in output pixels, so its result matches SDL's only when no scale or viewport
    // offset lies between. The call also fills outW_ and outH_, which flatten uses as its outer
    // bounds.
    exactPixels_ = ::SDL_GetRendererOutputSize(r_.renderer, &outW_, &outH_) == 0 && kx == 1 &&
                   ky == 1 && view.x == 0 && view.y == 0 && view.w == outW_ && view.h == outH_;
    // The triangles' pictures are blended in this layout; a window surface with alpha in
    // another order would blend through another path.
    if (SDL_Window* w = ::SDL_RenderGetWindow(r_.renderer)) {
      SDL_Surface* ws = ::SDL_GetWindowSurface(w);
      if (ws && ws->format->Amask && ws->format->format != SDL_PIXELFORMAT_ARGB8888)
        exactPixels_ = false;
    }
  }
  // Set without asking the mirror: a fresh log needs the starting state in it, and the real
  // renderer may have been changed since the last frame.
  blend_ = SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(r_, blend_);
  clip_.reset();
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  drawClip(*rt.stage(), 0, 0, sx, sy, 1, nullptr);
  // The overlay is not bound by a clip of the stage.
  setClip(nullptr);
  if (overlay) drawOverlay(*overlay, sx, sy);
  dropUnusedShapes();
}

void Renderer::dropUnusedShapes() {
  // A frame recorded and then drawn uses the same shapes twice over.
  auto stale = [&](const FlatShape& f) { return f.used + 1 < frames_; };
  // A shape last used in frame 7 survives the end of frame 8 and goes at the end of frame 9.
  // Textures are destroyed first, since erasing an entry does not free them here.
  for (auto it = shapes_.begin(); it != shapes_.end();) {
    auto& list = it->second;
    for (auto& f : list)
      if (stale(f) && f.texture) ::SDL_DestroyTexture(f.texture);
    list.erase(std::remove_if(list.begin(), list.end(), stale), list.end());
    it = list.empty() ? shapes_.erase(it) : std::next(it);
  }
}

// Blend changes of a frame must come through here; one made past it would leave blend_ wrong and
// the next needed change might be skipped.
void Renderer::blend(SDL_BlendMode m) {
  if (m == blend_) return;
  blend_ = m;
  SDL_SetRenderDrawBlendMode(r_, m);
}

// Passing the clip already in force costs no call, so a tree of clips without clip rectangles of
// their own adds none.
void Renderer::setClip(const SDL_Rect* clip) {
  if (!clip && !clip_) return;
  if (clip && clip_ && SDL_RectEquals(clip, &*clip_)) return;
  if (clip) clip_ = *clip;
  else clip_.reset();
  SDL_RenderSetClipRect(r_, clip);
}

// Boxes are half-open: with a clip from x 100 to 150, a box that starts at 150 misses it. An empty
// box reaches nothing.
bool Renderer::reaches(int x0, int y0, int x1, int y1) const {
  int cx0 = 0, cy0 = 0, cx1 = pictureW_, cy1 = pictureH_;
  if (clip_) {
    cx0 = std::max(cx0, clip_->x);
    cy0 = std::max(cy0, clip_->y);
    cx1 = std::min(cx1, clip_->x + clip_->w);
    cy1 = std::min(cy1, clip_->y + clip_->h);
  }
  return x1 > cx0 && x0 < cx1 && y1 > cy0 && y0 < cy1 && x1 > x0 && y1 > y0;
}

// Widens the box by a pixel on each side, so rounding in a rasteriser cannot bring in something
// that was skipped. The clamp keeps huge coordinates within the range of int, with room for that
// extra pixel.
bool Renderer::seen(float x0, float y0, float x1, float y1) const {
  auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  return reaches(px(std::floor(x0)) - 1, px(std::floor(y0)) - 1, px(std::ceil(x1)) + 1, px(std::ceil(y1)) + 1);
}

void Renderer::outline(const SDL_FRect& b, float rx, float ry, std::vector<SDL_FPoint>& out) const {
  out.clear();
  // Radii above half the box would make the arcs cross each other.
  rx = std::clamp(rx, 0.0f, b.w / 2);
  ry = std::clamp(ry, 0.0f, b.h / 2);
  // Corner centres, clockwise from the top right, each with its quarter arc.
  const float cx[4] = {b.x + b.w - rx, b.x + b.w - rx, b.x + rx, b.x + rx};
  const float cy[4] = {b.y + ry, b.y + b.h - ry, b.y + b.h - ry, b.y + ry};
  for (int q = 0; q < 4; ++q) {
    for (int i = 0; i < kCornerPoints; ++i) {
      // Corner 0 runs from -90 to 0 degrees, from the top edge to the right edge. Dividing by one
      // less than the point count puts a point on both ends of the arc. With zero radii the ten
      // points of a corner coincide.
      double a = (q - 1) * kPi / 2 + (kPi / 2) * i / (kCornerPoints - 1);
      out.push_back({cx[q] + rx * static_cast<float>(std::cos(a)), cy[q] + ry * static_cast<float>(std::sin(a))});
    }
  }
}

// Draws a fan from the mean of the points, which suits the convex outlines it is given. For four
// points the triangles are (0,1,2), (0,2,3), (0,3,4) and (0,4,1); the modulo closes the last one.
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
  // True means that the cached pixels have been drawn; otherwise SDL gets the triangles.
  if (flatTriangles(c)) return;
  blend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), index_.data(),
                     static_cast<int>(index_.size()));
}

// Joins two outlines with as many points into a band. Outer points sit at even indices and inner
// ones at odd, and each section is two triangles: the first is (0,1,2) and (1,3,2). Two different
// colours fade into each other across the band, which is how the glow is made.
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
  // A fading ring has no single colour to flatten, so it goes to SDL.
  if (std::memcmp(&co, &ci, sizeof co) == 0 && flatTriangles(co)) return;
  blend(co.a == 255 && ci.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), index_.data(),
                     static_cast<int>(index_.size()));
}

bool Renderer::flatTriangles(SDL_Color c) {
  // SDL's software renderer fills each triangle on its own, a translucent one through a picture
  // of its own made, blended and freed: most of a frame's time, for shapes that rarely change.
  // The same pixels, found by SDL's own rules, are drawn in one go instead.
  if (!exactPixels_ || c.a == 0) return false;
  key_.clear();
  key_.push_back((Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a);
  // The clip is part of the key because flatten cuts the shape to it: the same shape under another
  // clip is another entry.
  const SDL_Rect area = clip_ ? *clip_ : SDL_Rect{0, 0, outW_, outH_};
  key_.insert(key_.end(), {static_cast<std::uint32_t>(area.x), static_cast<std::uint32_t>(area.y),
                           static_cast<std::uint32_t>(area.w), static_cast<std::uint32_t>(area.h)});
  for (const auto& v : verts_) {
    std::uint32_t b[2];
    std::memcpy(b, &v.position, sizeof b);
    key_.insert(key_.end(), {b[0], b[1]});
  }
  // Marks where the vertices end and the indices begin.
  key_.push_back(0xFFFFFFFFu);
  for (int i : index_) key_.push_back(static_cast<std::uint32_t>(i));
  std::uint64_t h = 0;
  for (auto v : key_) mix(h, v);
  // The hash only picks a list; the full key is compared inside it, so two shapes with one hash
  // are not mixed up.
  auto& list = shapes_[h];
  auto found =
      std::find_if(list.begin(), list.end(), [&](const FlatShape& f) { return f.key == key_; });
  if (found == list.end()) {
    FlatShape f;
    f.key = key_;
    // A refusal is cached too, with drawn false, so a shape that SDL must draw is not worked out
    // anew each frame.
    f.drawn = flatten(c, f);
    list.push_back(std::move(f));
    found = list.end() - 1;
  }
  found->used = frames_;
  if (!found->drawn) return false;
  if (found->texture) {
    // The copy call logs a texture address, which says nothing of the pixels; the content hash
    // does.
    if (r_.log) r_.log->noteShape(found->content);
    const SDL_FRect dst{static_cast<float>(found->at.x), static_cast<float>(found->at.y),
                        static_cast<float>(found->at.w), static_cast<float>(found->at.h)};
    SDL_RenderCopyF(r_, found->texture, nullptr, &dst);
  } else {
    // A shape with neither texture nor rectangles covers no pixel. The result is still true, so
    // SDL is not asked to draw it.
    if (!found->rects.empty()) {
      blend(SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    }
    for (const auto& r : found->rects) SDL_RenderFillRect(r_, &r);
    if (r_.log) r_.log->foldShape(found->rects.size());
  }
  return true;
}

// Turns verts_ and index_ into the pixels SDL would cover: rectangles for an opaque colour, one
// texture for a translucent one. True with nothing in out means that no pixel is covered; false
// means that SDL must draw the shape itself.
bool Renderer::flatten(SDL_Color c, FlatShape& out) {
  // Corners cut to whole pixels, pixel centres tested against each edge with the top-left rule.
  const int n = static_cast<int>(index_.size()) / 3;
  if (n == 0) return true;
  // Written as a negation so that NaN fails it as well. The limit also keeps the cast to int and
  // the products below far from overflow.
  for (const auto& v : verts_)
    if (!(std::abs(v.position.x) < 4096 && std::abs(v.position.y) < 4096)) return false;
  // Two triangles in a row that make an upright rectangle are filled by SDL as a rectangle,
  // under other rules: leave any such pair to SDL.
  for (int t = 1; t < n; ++t) {
    // k lists the corners of triangle t - 1, then of triangle t; two shared indices mean a common
    // edge.
    const int* p = &index_[static_cast<std::size_t>(3 * (t - 1))];
    int k[6] = {p[0], p[1], p[2], p[3], p[4], p[5]};
    int shared = 0;
    for (int i = 3; i < 6; ++i)
      if (k[i] == k[0] || k[i] == k[1] || k[i] == k[2]) ++shared;
    if (shared < 2) continue;
    // Wider than a true rectangle test: one equal x and one equal y among different corners is
    // enough to refuse. An outline with zero radii has coinciding corner points, so it is refused
    // here.
    bool sameX = false, sameY = false;
    for (int i = 0; i < 6; ++i)
      for (int j = i + 1; j < 6; ++j) {
        if (k[i] == k[j]) continue;
        const SDL_FPoint &a = verts_[static_cast<std::size_t>(k[i])].position,
                         &b = verts_[static_cast<std::size_t>(k[j])].position;
        sameX |= a.x == b.x;
        sameY |= a.y == b.y;
      }
    if (sameX && sameY) return false;
  }

  SDL_Rect area{0, 0, outW_, outH_};
  if (clip_ && !SDL_IntersectRect(&area, &*clip_, &area)) return true;
  spans_.clear();
  // Coordinates are doubled so that pixel centres are whole numbers: the centre of pixel x lies at
  // 2x + 1.
  struct P {
    std::int64_t x, y;
  };
  // The cast cuts toward zero before doubling: 3.9 becomes 3 and then 6.
  auto at = [&](int i) {
    const SDL_FPoint& q = verts_[static_cast<std::size_t>(i)].position;
    return P{std::int64_t{static_cast<int>(q.x)} * 2, std::int64_t{static_cast<int>(q.y)} * 2};
  };
  // Tells on which side of the edge a to b a point lies. With y pointing down, the inside of a
  // clockwise triangle is positive.
  auto cross = [](const P& a, const P& b, std::int64_t x, std::int64_t y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  };
  // A centre exactly on an edge belongs to the triangle for which that edge is a top or left one,
  // so two neighbours sharing the edge neither both take the pixel nor both leave it.
  auto topLeft = [](const P& a, const P& b, bool cw) {
    return cw ? (a.y == b.y && a.x < b.x) || b.y < a.y : (a.y == b.y && b.x < a.x) || a.y < b.y;
  };
  // Plain division cuts toward zero, which is wrong for negative values here: -3 over 2 must give
  // -2, not -1.
  auto floorDiv = [](std::int64_t a, std::int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
  };
  for (int t = 0; t < n; ++t) {
    const P d[3] = {at(index_[static_cast<std::size_t>(3 * t)]),
                    at(index_[static_cast<std::size_t>(3 * t + 1)]),
                    at(index_[static_cast<std::size_t>(3 * t + 2)])};
    const std::int64_t whole = cross(d[0], d[1], d[2].x, d[2].y);
    // Corners that fall on one line after cutting enclose no area.
    if (whole == 0) continue;
    const bool cw = whole > 0;
    // Flips the sign for counter-clockwise triangles, so the inside is positive for both windings.
    const std::int64_t s = cw ? 1 : -1;
    // Halves the coordinates back to pixels. The far corner's column and row are left out: corners
    // at x 2 and 7 give columns 2 to 6.
    const std::int64_t x0 = std::min({d[0].x, d[1].x, d[2].x}) >> 1,
                       y0 = std::min({d[0].y, d[1].y, d[2].y}) >> 1;
    SDL_Rect box{
        static_cast<int>(x0), static_cast<int>(y0),
        static_cast<int>(
            (std::max({d[0].x, d[1].x, d[2].x}) - std::min({d[0].x, d[1].x, d[2].x})) >> 1),
        static_cast<int>(
            (std::max({d[0].y, d[1].y, d[2].y}) - std::min({d[0].y, d[1].y, d[2].y})) >> 1)};
    if (!SDL_IntersectRect(&box, &area, &box)) continue;
    // Each edge, opposite corner i, as e0 + k x >= -bias over the pixels x of a row.
    const P* ends[3][2] = {{&d[1], &d[2]}, {&d[2], &d[0]}, {&d[0], &d[1]}};
    std::int64_t bias[3];
    // The bias of -1 turns "at least zero" into "above zero" for edges that do not own their
    // centres.
    for (int e = 0; e < 3; ++e) bias[e] = topLeft(*ends[e][0], *ends[e][1], cw) ? 0 : -1;
    for (int y = box.y; y < box.y + box.h; ++y) {
      // Solves each edge for x instead of testing pixel by pixel. For corners (0,0), (4,0), (0,4),
      // row 0 starts as 0..3 and the slanted edge has e0 = 47 and k = -16, so hi becomes 2: the
      // centre of pixel 3 lies exactly on that edge, which does not own it.
      std::int64_t lo = box.x, hi = box.x + box.w - 1;
      for (int e = 0; e < 3 && lo <= hi; ++e) {
        const P &a = *ends[e][0], &b = *ends[e][1];
        // One pixel to the right is two doubled units, hence the factor 2.
        const std::int64_t k = s * (a.y - b.y) * 2;
        const std::int64_t e0 = s * cross(a, b, 1, 2 * std::int64_t{y} + 1) + bias[e];
        // A horizontal edge takes or drops the row as a whole.
        if (k == 0) {
          if (e0 < 0) hi = lo - 1;
        } else if (k > 0) {
          // Rounds the limit up: e0 = -5 and k = 2 need x >= 2.5, and -floorDiv(-5, 2) is 3.
          lo = std::max(lo, -floorDiv(e0, k));
        } else {
          hi = std::min(hi, floorDiv(e0, -k));
        }
      }
      // Spans are half-open from here on: x1 is one past the last pixel.
      if (lo <= hi) spans_.push_back({y, static_cast<int>(lo), static_cast<int>(hi + 1)});
    }
  }
  std::sort(spans_.begin(), spans_.end(),
            [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  merged_.clear();
  for (const auto& sp : spans_) {
    // The sort puts spans of a row side by side in order of x0, so looking at the last merged one
    // is enough. Touching spans join without overlap: 2..5 and 5..8 become 2..8.
    if (!merged_.empty() && merged_.back().y == sp.y && sp.x0 <= merged_.back().x1) {
      // A pixel two triangles cover is blended twice over by SDL.
      if (c.a != 255 && sp.x0 < merged_.back().x1) return false;
      // The later span may end inside the earlier one, hence the maximum.
      merged_.back().x1 = std::max(merged_.back().x1, sp.x1);
    } else {
      merged_.push_back(sp);
    }
  }
  if (merged_.empty()) return true;

  if (c.a == 255) {
    // Rows that cover the same pixels stack into one rectangle.
    auto& rects_ = out.rects;
    // open_ holds rectangles that may still grow downwards, next_ those that reach the current
    // row. A span with the same x and width directly below an open one makes it a row taller:
    // 10..20 on rows 4 and 5 becomes one rectangle 10 wide and 2 high.
    open_.clear();
    std::size_t i = 0;
    while (i < merged_.size()) {
      const int y = merged_[i].y;
      next_.clear();
      for (; i < merged_.size() && merged_[i].y == y; ++i) {
        const Span& sp = merged_[i];
        auto o = std::find_if(open_.begin(), open_.end(), [&](const SDL_Rect& r) {
          return r.x == sp.x0 && r.w == sp.x1 - sp.x0 && r.y + r.h == y;
        });
        if (o != open_.end()) {
          next_.push_back({o->x, o->y, o->w, o->h + 1});
          // Zero width marks it as carried over to next_, so the loop below does not output it a
          // second time.
          o->w = 0;
        } else {
          next_.push_back({sp.x0, y, sp.x1 - sp.x0, 1});
        }
      }
      for (const auto& o : open_)
        if (o.w > 0) rects_.push_back(o);
      open_.swap(next_);
    }
    // What is still open after the last row has had no later row to close it.
    rects_.insert(rects_.end(), open_.begin(), open_.end());
    return true;
  }

  // Translucent: one picture of the covered pixels, blended as SDL blends each triangle's.
  int mx0 = merged_.front().x0, mx1 = merged_.front().x1;
  for (const auto& sp : merged_) {
    mx0 = std::min(mx0, sp.x0);
    mx1 = std::max(mx1, sp.x1);
  }
  const SDL_Rect place{mx0, merged_.front().y, mx1 - mx0, merged_.back().y - merged_.front().y + 1};
  // Made at once even while recording, because the texture belongs to the cache and the log merely
  // points at it.
  SDL_Texture* tex = ::SDL_CreateTexture(r_.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, place.w, place.h);
  if (!tex) return false;
  // Zero is fully transparent, so pixels of the bounding box outside the shape change nothing when
  // blended.
  pixels_.assign(static_cast<std::size_t>(place.w) * static_cast<std::size_t>(place.h), 0);
  const Uint32 px = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  // Hashes the colour and the spans, so the value depends on what is shown and where, not on the
  // texture's address.
  std::uint64_t content = px;
  for (const auto& sp : merged_) {
    std::fill_n(pixels_.begin() + (sp.y - place.y) * place.w + (sp.x0 - place.x), sp.x1 - sp.x0,
                px);
    mix(content, static_cast<std::uint32_t>(sp.y));
    mix(content, static_cast<std::uint32_t>(sp.x0));
    mix(content, static_cast<std::uint32_t>(sp.x1));
  }
  // A row is four bytes a pixel in this format. Until it is stored in out nobody else owns the
  // texture, so a failure has to free it here.
  if (::SDL_UpdateTexture(tex, nullptr, pixels_.data(), place.w * 4) != 0 ||
      ::SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND) != 0) {
    ::SDL_DestroyTexture(tex);
    return false;
  }
  // From here on the cache entry owns the texture; dropUnusedShapes or the destructor frees it.
  out.texture = tex;
  out.at = place;
  out.content = content;
  return true;
}

// Draws a ring with square corners as four rectangles. False tells the caller to use ring; true
// can also mean that no side was in view.
bool Renderer::squareOutline(const SDL_FRect& box, const SDL_FRect& in, SDL_Color c) {
  // Only an opaque ring with a hole: translucent triangles leave the picture's alpha otherwise,
  // and a line wider than half the box folds the ring over itself.
  if (c.a != 255 || !(box.w > 2 * (in.x - box.x)) || !(box.h > 2 * (in.y - box.y))) return false;
  if (!software_) {
    // Other renderers cover a pixel whose centre lies inside: four bands make the same ring.
    const float x1 = box.x + box.w, y1 = box.y + box.h, ix1 = in.x + in.w, iy1 = in.y + in.h;
    // The top and bottom bands take the full width and the side bands just the height between
    // them, so the bands do not overlap.
    const SDL_FRect bands[4] = {{box.x, box.y, box.w, in.y - box.y},
                                {box.x, iy1, box.w, y1 - iy1},
                                {box.x, in.y, in.x - box.x, in.h},
                                {ix1, in.y, x1 - ix1, in.h}};
    blend(SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    for (const auto& b : bands)
      if (b.w > 0 && b.h > 0 && seen(b.x, b.y, b.x + b.w, b.y + b.h)) SDL_RenderFillRectF(r_, &b);
    return true;
  }
  // Both ends of each side are cut before the width is taken, so sides meet without a gap: x 10.6
  // with width 20 and a line of 2 cuts to 10, 12 and 30, and the left side covers columns 10 and
  // 11.
  const int ox0 = cut(box.x), oy0 = cut(box.y), ox1 = cut(box.x + box.w), oy1 = cut(box.y + box.h);
  const int ix0 = cut(in.x), iy0 = cut(in.y), ix1 = cut(in.x + in.w), iy1 = cut(in.y + in.h);
  const SDL_Rect sides[4] = {{ox0, oy0, ox1 - ox0, iy0 - oy0},
                             {ox0, iy1, ox1 - ox0, oy1 - iy1},
                             {ox0, iy0, ix0 - ox0, iy1 - iy0},
                             {ix1, iy0, ox1 - ix1, iy1 - iy0}};
  // Colour and blend mode are set at the first side in view, so a ring out of sight adds no calls.
  bool colored = false;
  for (const auto& s : sides) {
    // An empty side draws nothing, where SDL would still fill one pixel of it.
    if (s.w <= 0 || s.h <= 0 || !reaches(s.x, s.y, s.x + s.w, s.y + s.h)) continue;
    if (!colored) {
      blend(SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
      colored = true;
    }
    SDL_RenderFillRect(r_, &s);
  }
  return true;
}

void Renderer::caption(const std::string& t, double size, std::uint32_t col, bool bold, const std::string& align,
                       const SDL_FRect& box, double kx, double ky, double alpha) {
  if (t.empty()) return;
  // Notes the same rounded pixel size that drawText sets the text in, so changes too small to
  // alter it leave this note as it was.
  if (r_.log)
    r_.log->noteText(t, {std::lround(size * std::abs(ky)), bold, align == "left" ? 'l' : align == "right" ? 'r' : 'c',
                         std::lround(std::floor(box.w)), std::lround(std::floor(box.h))});
  drawText(t, size, col, bold, align, box, kx, ky, alpha);
}

void Renderer::drawText(const std::string& t, double size, std::uint32_t col, bool bold,
                        const std::string& align, const SDL_FRect& box, double, double ky,
                        double alpha) {
  if (t.empty()) return;
  // Set at the size it shows on screen, in the box's own pixels: a zoomed or stretched field stays
  // sharp and evenly spaced. The layout wraps and shrinks it to the box; only a text that does not
  // fit even at the smallest size is scaled down further.
  int px = static_cast<int>(std::lround(size * std::abs(ky)));
  // Text below half a pixel rounds to size 0 and is not drawn.
  if (px < 1) return;
  char a = align == "left" ? 'l' : align == "right" ? 'r' : 'c';
  // A side under one pixel is passed as 0, and the scaling below then sets no limit on that axis.
  int bw = box.w >= 1 ? static_cast<int>(std::floor(box.w)) : 0,
      bh = box.h >= 1 ? static_cast<int>(std::floor(box.h)) : 0;
  const TextImage* img = text_->get(t, px, bold, a, bw, bh);
  if (!img) return;
  const TextLayout& l = img->layout;
  SDL_Color tc = rgb(col, alpha);
  // The look-up takes no colour, so one image serves all tints. The tint must be set before the
  // copy, because a recording reads it back from the texture there.
  SDL_SetTextureColorMod(img->tex, tc.r, tc.g, tc.b);
  SDL_SetTextureAlphaMod(img->tex, tc.a);
  float k = 1;
  // The tighter of the two limits wins, and the one factor for both axes keeps the letters in
  // proportion.
  if (!l.fits) {
    if (bw > 0)
      k = std::min(k, (box.w - 2 * static_cast<float>(l.margin)) / static_cast<float>(l.width));
    if (bh > 0) k = std::min(k, box.h / static_cast<float>(l.height));
  }
  float fw = static_cast<float>(l.width) * k, fh = static_cast<float>(l.height) * k;
  // The margin gives way when the text needs the room: in a box of 100 a text 96 wide gets 2 a
  // side instead of 4.
  float m = std::min(static_cast<float>(l.margin), std::max(0.0f, (box.w - fw) / 2));
  float tx = a == 'l' ? box.x + m : a == 'r' ? box.x + box.w - m - fw : box.x + (box.w - fw) / 2;
  // The line box is centred, so every script's baseline lands where Latin's does; ink reaching
  // beyond it is kept inside the box.
  float ty =
      box.y + (box.h - static_cast<float>(l.lineBoxHeight) * k) / 2 - static_cast<float>(l.top) * k;
  // Skipped when the text is taller than the box: the upper bound would fall below the lower one,
  // which std::clamp does not allow.
  if (bh > 0 && fh <= box.h) ty = std::clamp(ty, box.y, box.y + box.h - fh);
  SDL_FRect dst{tx, ty, fw, fh};
  SDL_RenderCopyF(r_, img->tex, nullptr, &dst);
}

// Draws the clip's glow, then its shape, line and text, then its children, so children cover their
// parent. Position, scale and opacity pile up on the way down.
void Renderer::drawClip(const rt::Clip& c, double ox, double oy, double kx, double ky, double alpha, const SDL_Rect* clip) {
  if (!c.visible) return;
  // (ox, oy) and (kx, ky): where this clip's origin lands in pixels, and pixels per local unit.
  alpha *= std::clamp(c.alpha, 0.0, 1.0);
  // Opacity can only shrink further down, so the children are skipped as well.
  if (alpha <= 0.001) return;
  SDL_Rect myClip;
  const SDL_Rect* activeClip = clip;
  if (c.clipRect) {
    const rt::Rect& cr = *c.clipRect;
    SDL_FRect f = normalized({static_cast<float>(ox + cr.x * kx), static_cast<float>(oy + cr.y * ky),
                              static_cast<float>(cr.w * kx), static_cast<float>(cr.h * ky)});
    myClip = SDL_Rect{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), static_cast<int>(std::ceil(f.w)),
                      static_cast<int>(std::ceil(f.h))};
    // With no overlap, nothing of this clip or its children can show. The active clip has not been
    // changed yet, so there is nothing to restore.
    if (clip && !SDL_IntersectRect(&myClip, clip, &myClip)) return;
    // Points at a local variable, which is fine for the recursion below; setClip keeps a copy.
    activeClip = &myClip;
  }
  setClip(activeClip);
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
      // At least one pixel, so a glow on a picture shown very small does not vanish.
      float bx = static_cast<float>(std::max(1.0, c.glow->blurX * std::abs(kx)));
      float by = static_cast<float>(std::max(1.0, c.glow->blurY * std::abs(ky)));
      // A strength of 2 or more gives the glow's full opacity: alpha 0.8 at strength 1 gives 0.4,
      // before the clip's own opacity.
      double a = std::min(1.0, c.glow->alpha * std::min(1.0, c.glow->strength / 2)) * alpha;
      if (seen(b.x - bx, b.y - by, b.x + b.w + bx, b.y + b.h + by)) {
        outline(b, rx, ry, b_);
        // The radii grow by the blur distance too, so the band keeps its width around the corners.
        // The outer edge gets opacity 0 and the inner one a.
        outline({b.x - bx, b.y - by, b.w + 2 * bx, b.h + 2 * by}, rx + bx, ry + by, a_);
        ring(a_, rgb(c.glow->color, 0), b_, rgb(c.glow->color, a));
      }
    }
  }
  if (const rt::Symbol* s = c.symbol()) {
    const rt::Shape& sh = s->shapeAt(c.currentFrame());
    SDL_FRect box = normalized({static_cast<float>(ox + sh.box.x * kx), static_cast<float>(oy + sh.box.y * ky),
                                static_cast<float>(sh.box.w * kx), static_cast<float>(sh.box.h * ky)});
    if (sh.kind != rt::ShapeKind::None && seen(box.x, box.y, box.x + std::max(box.w, 1.0f), box.y + std::max(box.h, 1.0f))) {
      float rx = 0, ry = 0;
      shapeRadii(sh, box, kx, ky, rx, ry);
      SDL_Color f = rgb(sh.fill, sh.fillAlpha * alpha);
      if (f.a) {
        if (sh.kind == rt::ShapeKind::Rect) {
          // A plain rectangle needs no triangles and no cache.
          blend(f.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(r_, f.r, f.g, f.b, f.a);
          SDL_RenderFillRectF(r_, &box);
        } else {
          outline(box, rx, ry, a_);
          fill(a_, f);
        }
      }
      if (sh.lineWidth > 0) {
        // Lines are at least a pixel wide: 0.5 units at scale 1 is drawn as 1.
        float lx = static_cast<float>(std::max(1.0, sh.lineWidth * std::abs(kx)));
        float ly = static_cast<float>(std::max(1.0, sh.lineWidth * std::abs(ky)));
        SDL_Color l = rgb(sh.line, alpha);
        // The size stops at zero, so a thick line leaves no hole instead of a negative one.
        SDL_FRect in{box.x + lx, box.y + ly, std::max(0.0f, box.w - 2 * lx), std::max(0.0f, box.h - 2 * ly)};
        // Square corners try the rectangles first; round corners, translucent lines and lines
        // without a hole go to ring.
        if (!(rx == 0 && ry == 0 && squareOutline(box, in, l))) {
          outline(box, rx, ry, a_);
          outline(in, std::max(0.0f, rx - lx), std::max(0.0f, ry - ly), b_);
          ring(a_, l, b_, l);
        }
      }
    }
    // Text is laid out inside a box of a pixel or more; in a smaller one it may reach anywhere.
    const std::string& t = s->isText ? c.text : sh.caption;
    bool boxed = box.w >= 1 && box.h >= 1;
    if (!t.empty() && (!boxed || seen(box.x, box.y, box.x + box.w, box.y + box.h))) {
      if (s->isText) caption(c.text, s->text.size, s->text.color, s->text.bold, s->text.align, box, kx, ky, alpha);
      else caption(sh.caption, sh.captionSize, sh.captionColor, false, "center", box, kx, ky, alpha);
    }
  }
  // A child's offset is scaled by its parent: an origin at 100 with scale 2 puts a child with x 30
  // at 160.
  for (const auto& k : c.children())
    drawClip(*k, ox + k->x * kx, oy + k->y * ky, kx * k->scaleX, ky * k->scaleY, alpha, activeClip);
  // Gives the caller's clip back, so the next sibling is not cut by this one's.
  setClip(clip);
}

// Panels are drawn in list order, later ones over earlier ones, with their boxes scaled from stage
// units to pixels.
void Renderer::drawOverlay(const Overlay& o, double sx, double sy) {
  auto px = [&](const rt::Rect& r) {
    return SDL_FRect{static_cast<float>(r.x * sx), static_cast<float>(r.y * sy), static_cast<float>(r.w * sx),
                     static_cast<float>(r.h * sy)};
  };
  for (const auto& p : o.panels()) {
    SDL_FRect b = px(p.box);
    SDL_Color f = rgb(p.fill, p.alpha);
    blend(f.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, f.r, f.g, f.b, f.a);
    SDL_RenderFillRectF(r_, &b);
    if (p.outline) {
      blend(SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, 230, 230, 230, 255);
      SDL_RenderDrawRectF(r_, &b);
    }
    // A panel under 100 units high shows its title across the whole box and not its message.
    bool small = p.box.h < 100;
    if (small) {
      caption(p.title, 20, 0xFFFFFF, true, "center", b, sx, sy, 1);
    } else {
      // At scale 1 a panel 300 high has its title 36 below the top edge and its message 86 below
      // it.
      SDL_FRect title{b.x, b.y + b.h * 0.12f, b.w, static_cast<float>(40 * sy)};
      caption(p.title, 30, 0xFFFFFF, true, "center", title, sx, sy, 1);
      SDL_FRect msg{b.x + static_cast<float>(10 * sx), title.y + title.h + static_cast<float>(10 * sy),
                    b.w - static_cast<float>(20 * sx), static_cast<float>(36 * sy)};
      caption(p.message, 20, 0xDDDDDD, false, "center", msg, sx, sy, 1);
    }
    for (const auto& btn : p.buttons) {
      SDL_FRect bb = px(btn.box);
      // Both button colours are opaque, so the blend mode the panel left behind makes no
      // difference.
      SDL_SetRenderDrawColor(r_, 70, 110, 160, 255);
      SDL_RenderFillRectF(r_, &bb);
      SDL_SetRenderDrawColor(r_, 230, 230, 230, 255);
      SDL_RenderDrawRectF(r_, &bb);
      caption(btn.text, 18, 0xFFFFFF, false, "center", bb, sx, sy, 1);
    }
  }
}

}  // namespace platform
