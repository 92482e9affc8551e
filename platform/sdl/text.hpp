#pragma once
// Text in the game's fonts: shaped by HarfBuzz through SDL2_ttf, each script in its own font,
// right-to-left where the script reads so, laid out to fit its box, rendered to textures and kept
// for reuse.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/fonts.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// How a text sits in its box: the size it was set at, its lines, and its extent in pixels. The
// line box is what the fonts' line metrics give; ink that reaches beyond it (a tall mark) is in
// `top`/`height`, so the whole picture is `width` x `height` with the line box `top` below its top.
struct TextLayout {
  int size = 0;
  std::vector<std::string> lines;
  int width = 0, height = 0;
  int top = 0, lineBoxHeight = 0;
  // The line box's ascent, and the distance from one baseline to the next.
  int ascent = 0, pitch = 0;
  int margin = 0;  // room kept free at the box's left and right
  // False: even the smallest size is wider or taller than the box.
  bool fits = true;
};

// A rendered text: white (tinted by the caller), laid out as `layout` says.
struct TextImage {
  SDL_Texture* tex = nullptr;
  TextLayout layout;
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* r);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text set at `pixelSize` in a box of boxW x boxH pixels (0: unbounded), a small margin kept
  // free at its sides: cut at spaces (and
  // between characters of scripts written without them) where a line is too wide, and set
  // smaller only where wrapping cannot make it fit. Lines are aligned by `align` ('l', 'c', 'r').
  // nullptr when nothing can be drawn.
  const TextImage* get(const std::string& text, int pixelSize, bool bold, char align, int boxW,
                       int boxH);
  // The same without a box: a texture, its size in w and h.
  SDL_Texture* get(const std::string& text, int pixelSize, bool bold, int& w, int& h);
  TextLayout layout(const std::string& text, int pixelSize, bool bold, int boxW, int boxH);
  // A surface of one line, owned by the caller (nullptr when nothing can be drawn); `baseline`
  // receives the baseline's row in it.
  SDL_Surface* renderLine(const std::string& line, int pixelSize, bool bold,
                          int* baseline = nullptr);
  // Characters of the text that no font of the game can show (they would be empty boxes).
  int missingGlyphs(const std::string& text, bool bold = false);
  bool ready() const { return ttfReady_; }

  // What the fonts cost: faces opened (each face of a file once) and the bytes of those files.
  int facesOpened() const;
  std::uint64_t fontFileBytes() const;

 private:
  struct Face;
  // One shaped piece of a line: a stretch of one run that one font shows entirely.
  struct Piece {
    std::string text;
    Face* face = nullptr;
    const char* script = "Latn";
    bool rtl = false;
  };
  struct LineMetrics {
    int width = 0, ascent = 0, descent = 0;
    int inkAbove = 0, inkBelow = 0;  // how far the glyphs reach above and below the baseline
  };
  Face* open(const FontFace& ff);
  Face* face(FontScript script, bool bold);
  Face* faceFor(char32_t c, FontScript preferred, bool bold);
  // The face set to the size and weight asked for; a face used at several sizes is resized, not
  // opened again.
  TTF_Font* sized(Face* f, int size, bool bold);
  std::vector<Piece> pieces(const std::string& line, bool bold);
  LineMetrics measure(const std::string& line, int size, bool bold);
  // The line box every script shares at this size: the Latin face's ascent and descent.
  LineMetrics lineBox(int size, bool bold);
  std::vector<std::string> wrap(const std::string& paragraph, int size, bool bold, int maxWidth);
  TextLayout layoutAt(const std::string& text, int size, bool bold, int boxW);
  SDL_Surface* render(const TextLayout& l, bool bold, char align);
  void evict();

  SDL_Renderer* r_;
  struct Entry {
    TextImage image;
    std::uint64_t used = 0;
  };
  std::unordered_map<std::string, Entry> cache_;
  // A font file mapped into memory, shared by the faces it holds.
  struct Mapping {
    void* data = nullptr;
    std::size_t size = 0;
    static Mapping of(const std::string& path);
  };
  std::map<std::string, Mapping> maps_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::array<std::array<Face*, 2>, static_cast<std::size_t>(FontScript::Count)> scriptFaces_{};
  std::array<std::array<bool, 2>, static_cast<std::size_t>(FontScript::Count)> looked_{};
  std::map<std::pair<char32_t, bool>, Face*> fallback_;
  std::uint64_t clock_ = 0;
  bool ttfReady_ = false;
};

}  // namespace platform
