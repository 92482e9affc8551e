#pragma once
// Draws the clip tree with SDL: the placeholder pictures, text fields, alpha, scale, visibility,
// glow and clipping rectangles, and the desktop stand-ins' panels over it.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop_overlay.hpp"
#include "runtime/runtime.hpp"

namespace platform {

class TextCache;

// One SDL drawing call of a frame, with its arguments.
struct DrawCall {
  enum class Op : std::uint8_t { Clear, Color, Blend, Clip, NoClip, FillRect, FillRectF, DrawRectF, Geometry, Copy };
  Op op = Op::Clear;
  SDL_Color color{};                      // Color; Copy: the texture's colour and alpha mods
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;  // Blend
  SDL_Rect rect{};                        // Clip, FillRect
  SDL_FRect frect{};                      // FillRectF, DrawRectF, Copy (its destination)
  SDL_Texture* texture = nullptr;         // Copy
  bool whole = true;                      // Copy: the whole texture, else `src`
  SDL_Rect src{};
  int vertex = 0, vertices = 0, index = 0, indices = 0;  // Geometry: ranges of the log's arrays
};

// The SDL calls of one frame in the order the renderer issued them. Replayed on the renderer
// that recorded them (its textures still alive), they draw the same picture.
class DrawLog {
 public:
  void clear();
  void add(const DrawCall& c) { calls_.push_back(c); }
  void addGeometry(const SDL_Vertex* v, int nv, const int* idx, int ni);
  // Text drawn in the frame, with what its picture is made for (size, weight, box): a texture
  // may be freed and another text's made at its address.
  void noteText(const std::string& text, std::initializer_list<std::int64_t> how);
  // A shape's picture drawn from a texture of its own: the texture's address may be reused.
  void noteShape(std::uint64_t content);
  // A shape drawn as `calls` rectangles (none: all clipped away) counts as the one drawing call
  // its triangles were.
  void foldShape(std::size_t calls) { folded_ += static_cast<std::ptrdiff_t>(calls) - 1; }
  void replay(SDL_Renderer* r) const;
  const std::vector<DrawCall>& calls() const { return calls_; }
  // Calls that put pixels on the picture (fills, outlines, shapes, text), clearing included.
  std::size_t primitives() const;
  // Equal for two frames that draw the same picture.
  std::uint64_t digest() const;

 private:
  std::vector<DrawCall> calls_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::uint64_t texts_ = 0;
  std::ptrdiff_t folded_ = 0;
};

// The renderer's way to SDL. Each SDL call of renderer.cpp that takes the renderer goes through
// an overload for this type under SDL's own name, so the drawing code reads as plain SDL and the
// same code can also record a frame instead of drawing it.
struct SdlCalls {
  SDL_Renderer* renderer = nullptr;
  DrawLog* log = nullptr;  // set: record, draw nothing
  operator SDL_Renderer*() const { return renderer; }
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* r);
  ~Renderer();
  // Draws the stage scaled by (sx, sy) from design units to pixels, then the overlay's panels.
  void draw(rt::Runtime& rt, double sx, double sy, const Overlay* overlay = nullptr);
  // The calls `draw` would make, into `log`, drawing nothing. Text textures are made as needed.
  void record(rt::Runtime& rt, double sx, double sy, const Overlay* overlay, DrawLog& log);
  TextCache& text() { return *text_; }

 private:
  void frame(rt::Runtime& rt, double sx, double sy, const Overlay* overlay);
  void drawClip(const rt::Clip& c, double ox, double oy, double kx, double ky, double alpha, const SDL_Rect* clip);
  void caption(const std::string& t, double size, std::uint32_t col, bool bold, const std::string& align,
               const SDL_FRect& box, double kx, double ky, double alpha);
  void drawText(const std::string& t, double size, std::uint32_t col, bool bold, const std::string& align,
                const SDL_FRect& box, double kx, double ky, double alpha);
  void drawOverlay(const Overlay& o, double sx, double sy);
  // A rounded rectangle with radii (rx, ry) in pixels: 0 is a rectangle, half the size an ellipse.
  void outline(const SDL_FRect& b, float rx, float ry, std::vector<SDL_FPoint>& out) const;
  void fill(const std::vector<SDL_FPoint>& pts, SDL_Color c);
  void ring(const std::vector<SDL_FPoint>& outer, SDL_Color co, const std::vector<SDL_FPoint>& inner, SDL_Color ci);
  // The triangles in verts_ and index_, all of colour `c`, covering the pixels SDL's software
  // renderer would cover, as rectangles (opaque) or one cached picture (translucent). False:
  // not done, draw them as triangles.
  bool flatTriangles(SDL_Color c);
  void dropUnusedShapes();
  // The outline of a rectangle, `box` less `inner`, as the ring of triangles would cover it.
  bool squareOutline(const SDL_FRect& box, const SDL_FRect& inner, SDL_Color c);
  void blend(SDL_BlendMode m);
  void setClip(const SDL_Rect* clip);
  // Whether pixels in [x0, x1) x [y0, y1) can show in the picture and the clipping rectangle.
  bool reaches(int x0, int y0, int x1, int y1) const;
  // The same for a primitive within these pixel coordinates, a pixel to spare for rounding.
  bool seen(float x0, float y0, float x1, float y1) const;

  SdlCalls r_;
  std::unique_ptr<TextCache> text_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> index_;
  std::vector<SDL_FPoint> a_, b_;
  struct Span {
    int y, x0, x1;  // pixels [x0, x1) of row y
  };
  std::vector<Span> spans_, merged_;
  std::vector<SDL_Rect> open_, next_;
  // How each set of triangles was drawn, by the triangles, their colour and the clip, kept
  // while frames use it: shapes rarely change from one frame to the next.
  struct FlatShape {
    std::vector<std::uint32_t> key;
    bool drawn = false;              // false: left to SDL's triangles
    std::vector<SDL_Rect> rects;     // opaque
    SDL_Texture* texture = nullptr;  // translucent: the covered pixels, placed at `at`
    SDL_Rect at{};
    std::uint64_t content = 0;
    std::uint64_t used = 0;
  };
  bool flatten(SDL_Color c, FlatShape& out);
  std::unordered_map<std::uint64_t, std::vector<FlatShape>> shapes_;
  std::vector<std::uint32_t> key_;
  std::vector<Uint32> pixels_;
  std::uint64_t frames_ = 0;
  bool exactPixels_ = false;  // this frame: no scale or offset between our pixels and SDL's
  int outW_ = 0, outH_ = 0;
  // The picture and what SDL was last told: calls that change nothing are not made.
  int pictureW_ = 0, pictureH_ = 0;
  bool software_ = false;  // SDL's software renderer, whose pixel rules the outlines follow
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::optional<SDL_Rect> clip_;
};

}  // namespace platform
