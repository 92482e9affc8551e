/*
 * Turns strings into white textures and keeps them for reuse. On a miss, get() has layout() search
 * for a size that fits, with layoutAt() wrapping and measuring at each size tried, then render()
 * draws the lines onto one surface that becomes the texture. Measuring and drawing both go through
 * pieces(), which cuts a line into stretches of one font each, so what was measured is what gets
 * drawn. Font files are mapped and faces opened when first needed, and both stay until the cache
 * is destroyed. The renderer must outlive the cache, since the textures belong to it.
 */
#include "platform/sdl/text.hpp"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {
constexpr std::size_t kMaxTextures = 1500;
constexpr int kMaxSize = 400;
constexpr int kMinSize = 6;  // below this a caption is no longer read, only seen

// Strips spaces only, not tabs or other blanks; a string of nothing but spaces becomes empty.
std::string trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

SDL_Surface* transparentSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  // White at zero alpha: glyphs blended over it keep their colour at the edges.
  if (s) SDL_FillRect(s, nullptr, 0x00FFFFFFu);
  return s;
}
}  // namespace

// An opened font together with the size and style last set on it, so that sized() can skip calls
// that would change nothing. A null font records a file that could not be opened.
struct TextCache::Face {
  TTF_Font* font = nullptr;
  bool nativeBold = false;
  int size = 0;
  int style = TTF_STYLE_NORMAL;
  std::uint64_t bytes = 0;
};

TextCache::TextCache(SDL_Renderer* r) : r_(r) {
  ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
}

// Fonts are closed before the files are unmapped, because an open font goes on reading glyphs from
// the mapping.
TextCache::~TextCache() {
  for (auto& [k, e] : cache_) SDL_DestroyTexture(e.image.tex);
  for (auto& [k, f] : faces_)
    if (f->font) TTF_CloseFont(f->font);
  for (auto& [k, m] : maps_)
    if (m.data) ::munmap(m.data, m.size);
}

// Maps the file read-only and returns an empty mapping on any failure. Sizes above INT32_MAX are
// refused because open() passes the size to SDL as an int. The mapping stays valid after the
// descriptor is closed.
TextCache::Mapping TextCache::Mapping::of(const std::string& path) {
  Mapping m;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return m;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) {
      m.data = p;
      m.size = static_cast<std::size_t>(st.st_size);
    }
  }
  ::close(fd);
  return m;
}

int TextCache::facesOpened() const {
  return static_cast<int>(std::count_if(faces_.begin(), faces_.end(),
                                        [](const auto& f) { return f.second->font != nullptr; }));
}

std::uint64_t TextCache::fontFileBytes() const {
  std::uint64_t n = 0;
  const std::string* last = nullptr;
  for (const auto& [k, f] : faces_) {
    // The faces of one collection file are counted once; the map keeps them side by side.
    if (!f->font || (last && *last == k.first)) continue;
    n += f->bytes;
    last = &k.first;
  }
  return n;
}

// Returns nullptr only for an empty path. A file that fails to open still gets a Face, with a null
// font, and is remembered so that it is not tried again; callers therefore test both the pointer
// and its font.
TextCache::Face* TextCache::open(const FontFace& ff) {
  if (ff.path.empty()) return nullptr;
  auto key = std::make_pair(ff.path, ff.index);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();
  auto f = std::make_unique<Face>();
  f->size = 16;
  // The file is mapped, not read: glyphs load from memory without a system call each, the pages
  // are the file's own (shared, not heap), and the faces of one collection share one mapping.
  auto m = maps_.find(ff.path);
  if (m == maps_.end()) m = maps_.emplace(ff.path, Mapping::of(ff.path)).first;
  // The 1 hands the stream over to SDL_ttf, which closes it with the font. That frees the stream
  // only, not the mapped bytes beneath it.
  if (m->second.data)
    f->font = TTF_OpenFontIndexRW(
        SDL_RWFromConstMem(m->second.data, static_cast<int>(m->second.size)), 1, f->size, ff.index);
  if (f->font) {
    TTF_SetFontHinting(f->font, TTF_HINTING_LIGHT);
    const char* style = TTF_FontFaceStyleName(f->font);
    f->nativeBold = style && std::string(style).find("Bold") != std::string::npos;
    f->bytes = m->second.size;
  }
  Face* out = f.get();
  faces_[key] = std::move(f);
  return out;
}

// Finds the face for a script and weight once and remembers the answer, even a null one; looked_
// tells "none found" from "not looked up yet". Without a bold file the regular one is taken, which
// sized() then emboldens.
TextCache::Face* TextCache::face(FontScript script, bool bold) {
  auto si = static_cast<std::size_t>(script);
  std::size_t bi = bold ? 1 : 0;
  // Faces are looked up the first time a script is needed, not at start-up.
  if (!looked_[si][bi]) {
    looked_[si][bi] = true;
    FontFace ff = findFace(script, bold);
    if (ff.path.empty() && bold) ff = findFace(script, false);
    scriptFaces_[si][bi] = open(ff);
  }
  return scriptFaces_[si][bi];
}

// Picks the font for one character: the script's own face first, then one already open, then
// whatever findFaceFor() names. If none has the character, the script's face comes back, possibly
// null, so the result does not promise a glyph.
TextCache::Face* TextCache::faceFor(char32_t c, FontScript preferred, bool bold) {
  Face* p = face(preferred, bold);
  if (p && p->font && (needsNoGlyph(c) || TTF_GlyphIsProvided32(p->font, c))) return p;
  auto key = std::make_pair(c, bold);
  auto it = fallback_.find(key);
  // A stored null means the search found nothing. The script's face is returned instead of being
  // stored, because the key holds only character and weight and the next caller may prefer another
  // script.
  if (it != fallback_.end()) return it->second ? it->second : p;
  Face* found = nullptr;
  // A face already open serves if it has the character in the weight asked for.
  for (auto& [k, f] : faces_)
    if (f->font && f->nativeBold == bold && TTF_GlyphIsProvided32(f->font, c)) {
      found = f.get();
      break;
    }
  if (!found) {
    Face* f = open(findFaceFor(c, bold));
    if (f && f->font && TTF_GlyphIsProvided32(f->font, c)) found = f;
  }
  fallback_[key] = found;
  return found ? found : p;
}

// The font is shared by all sizes and weights, so the returned pointer has the requested settings
// only until the next call for the same face. Measure or render with it before asking again.
TTF_Font* TextCache::sized(Face* f, int size, bool bold) {
  if (!f || !f->font) return nullptr;
  // The size is recorded only if SDL_ttf accepted it, so a failed change is tried again at the
  // next call.
  if (f->size != size && TTF_SetFontSize(f->font, size) == 0) f->size = size;
  // A script without a bold face of its own is emboldened rather than shown regular.
  int style = bold && !f->nativeBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (f->style != style) {
    TTF_SetFontStyle(f->font, style);
    f->style = style;
  }
  return f->font;
}

// Splits a line into pieces in the order they are drawn, left to right. Pieces without a usable
// font are dropped here, which is why measure() and renderLine() use the result of sized() without
// a null check.
std::vector<TextCache::Piece> TextCache::pieces(const std::string& line, bool bold) {
  std::vector<Piece> out;
  for (const TextRun& run : itemize(line)) {
    // Cut the run where its font lacks a character; the pieces keep the run's direction.
    std::vector<Piece> ps;
    for (char32_t c : decodeUtf8(run.text)) {
      Face* f = faceFor(c, run.font, bold);
      // A character that needs no glyph stays in the piece before it, whatever its face, so it
      // does not split the text being shaped.
      if (ps.empty() || (ps.back().face != f && !needsNoGlyph(c)))
        ps.push_back(Piece{{}, f, run.script, run.rtl});
      appendUtf8(ps.back().text, c);
    }
    // Pieces were cut in reading order but are placed from the left: A, B, C of a right-to-left
    // run must come out as C, B, A. The text inside each piece is left as it is for the shaper.
    if (run.rtl) std::reverse(ps.begin(), ps.end());
    for (auto& p : ps)
      if (p.face && p.face->font && !p.text.empty()) out.push_back(std::move(p));
  }
  return out;
}

// Adds up the piece widths and takes the largest ascent, descent and ink reach. Ink is looked up
// glyph by glyph, unshaped, and a piece that cannot be sized adds nothing.
TextCache::LineMetrics TextCache::measure(const std::string& line, int size, bool bold) {
  LineMetrics m;
  for (const Piece& p : pieces(line, bold)) {
    TTF_Font* f = sized(p.face, size, bold);
    TTF_SetFontDirection(f, p.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, p.script);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, p.text.c_str(), &w, &h) != 0) continue;
    m.width += w;
    m.ascent = std::max(m.ascent, TTF_FontAscent(f));
    m.descent = std::max(m.descent, h - TTF_FontAscent(f));
    for (char32_t c : decodeUtf8(p.text)) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      if (needsNoGlyph(c) || TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv) != 0)
        continue;
      m.inkAbove = std::max(m.inkAbove, maxy);
      // miny is negative below the baseline: a glyph with miny -7 reaches 7 pixels down.
      m.inkBelow = std::max(m.inkBelow, -miny);
    }
  }
  return m;
}

// Here `width` carries the distance between lines, not a text width. Without a Latin font the box
// is estimated from the size: 20 gives ascent 16, descent 5 and pitch 25.
TextCache::LineMetrics TextCache::lineBox(int size, bool bold) {
  LineMetrics m;
  if (TTF_Font* f = sized(face(FontScript::Latin, bold), size, bold)) {
    m.ascent = TTF_FontAscent(f);
    m.descent = TTF_FontHeight(f) - m.ascent;
    m.width = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));  // the pitch of lines
  } else {
    m.ascent = size * 4 / 5;
    m.descent = size / 4;
    m.width = size * 5 / 4;
  }
  return m;
}

// Fills each line with as many segments as fit, and returns at least one line even for an empty
// paragraph. A single segment wider than maxWidth is not cut; it stands alone and layout() then
// sees that the text does not fit.
std::vector<std::string> TextCache::wrap(const std::string& paragraph, int size, bool bold,
                                         int maxWidth) {
  if (maxWidth <= 0) return {paragraph};
  std::vector<char32_t> cps = decodeUtf8(paragraph);
  // The paragraph in pieces that each end where a line may break.
  std::vector<std::string> segs(1);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    appendUtf8(segs.back(), cps[i]);
    // Breaks after the last of several spaces, so "a  b" becomes "a  " and "b".
    if (i + 1 < cps.size() &&
        ((cps[i] == ' ' && cps[i + 1] != ' ') || breakBetween(cps[i], cps[i + 1])))
      segs.emplace_back();
  }
  std::vector<std::string> lines;
  std::string current;
  for (const std::string& seg : segs) {
    std::string candidate = current + seg;
    // Measured without outer spaces, as the finished line will be, so a trailing space cannot push
    // a word to the next line.
    if (current.empty() || measure(trimmed(candidate), size, bold).width <= maxWidth) {
      current = std::move(candidate);
    } else {
      lines.push_back(trimmed(current));
      current = seg;
    }
  }
  lines.push_back(trimmed(current));
  return lines;
}

// Sets the text at exactly this size. Each newline starts a new paragraph and empty ones keep
// their line: "a\n\nb" gives three lines.
TextLayout TextCache::layoutAt(const std::string& text, int size, bool bold, int boxW) {
  TextLayout l;
  l.size = size;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    for (auto& line : wrap(para, size, bold, boxW)) l.lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  LineMetrics box = lineBox(size, bold);
  l.ascent = box.ascent;
  l.pitch = box.width;
  int n = static_cast<int>(l.lines.size());
  // One full box plus a pitch for each further line: ascent 16, descent 5, pitch 25 and three
  // lines make 21 + 50 = 71.
  l.lineBoxHeight = box.ascent + box.descent + (n - 1) * l.pitch;
  int above = 0, below = 0;
  for (int i = 0; i < n; ++i) {
    LineMetrics m = measure(l.lines[static_cast<std::size_t>(i)], size, bold);
    l.width = std::max(l.width, m.width);
    // Ink above the first line's box or below the last one's makes the picture taller; the
    // lines themselves stay where the line box puts them.
    if (i == 0) above = std::max(0, m.inkAbove - box.ascent);
    if (i == n - 1) below = std::max(0, m.inkBelow - box.descent);
  }
  l.top = above;
  l.height = above + l.lineBoxHeight + below;
  return l;
}

// Tries the requested size first and shrinks only if that does not fit; a box side of 0 or less
// sets no limit. If even the smallest size is too big, that layout is returned with `fits` false.
TextLayout TextCache::layout(const std::string& text, int size, bool bold, int boxW, int boxH) {
  size = std::clamp(size, 1, kMaxSize);
  // A size already below kMinSize is its own lower limit, so text is never enlarged to reach the
  // minimum.
  const int smallest = std::min(size, kMinSize);
  // A little room at the sides, so that a caption never touches its shape's outline.
  const int margin = boxW > 0 ? std::min(boxW / 20, size * 2 / 5) : 0;
  const int innerW = boxW > 0 ? std::max(1, boxW - 2 * margin) : 0;
  auto at = [&](int s) {
    TextLayout l = layoutAt(text, s, bold, innerW);
    l.margin = margin;
    l.fits = (innerW <= 0 || l.width <= innerW) && (boxH <= 0 || l.height <= boxH);
    return l;
  };
  TextLayout best = at(size);
  if (best.fits || size <= smallest) return best;
  // The largest size that fits, found by halving: a smaller size never needs more room.
  TextLayout low = at(smallest);
  if (!low.fits) return low;
  int lo = smallest, hi = size;  // lo fits, hi does not
  best = low;
  // Ends when lo and hi are neighbours, with `best` always the layout at lo. From 6 and 30 the
  // first try is 18; if it fits, 24 follows, otherwise 12, and at most five layouts are made.
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    TextLayout l = at(mid);
    if (l.fits) {
      lo = mid;
      best = std::move(l);
    } else {
      hi = mid;
    }
  }
  return best;
}

// Draws each piece on its own and joins them on a common baseline. A lone piece is returned
// directly, without a second surface. `baseline` is left untouched when no piece could be drawn.
SDL_Surface* TextCache::renderLine(const std::string& line, int size, bool bold, int* baseline) {
  if (!ttfReady_) return nullptr;
  struct Part {
    SDL_Surface* s;
    int ascent;
  };
  std::vector<Part> parts;
  for (const Piece& p : pieces(line, bold)) {
    TTF_Font* f = sized(p.face, size, bold);
    TTF_SetFontDirection(f, p.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, p.script);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) parts.push_back({s, TTF_FontAscent(f)});
  }
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) {
    if (baseline) *baseline = parts[0].ascent;
    return parts[0].s;
  }
  // Runs in different fonts share one baseline.
  int ascent = 0, below = 0, width = 0;
  for (const auto& p : parts) {
    ascent = std::max(ascent, p.ascent);
    below = std::max(below, p.s->h - p.ascent);
    width += p.s->w;
  }
  SDL_Surface* out = transparentSurface(width, ascent + below);
  int x = 0;
  for (const auto& p : parts) {
    if (out) {
      // Copies the pixels with their alpha instead of blending them; the pieces stand side by
      // side, so nothing beneath is lost.
      SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, ascent - p.ascent, p.s->w, p.s->h};
      SDL_BlitSurface(p.s, nullptr, out, &dst);
    }
    // Runs even if the joined surface could not be made, so that every piece is freed.
    x += p.s->w;
    SDL_FreeSurface(p.s);
  }
  if (baseline) *baseline = ascent;
  return out;
}

// Places the lines of a finished layout on one surface, which the caller must free. A line that
// yields no surface leaves its row empty.
SDL_Surface* TextCache::render(const TextLayout& l, bool bold, char align) {
  if (l.width <= 0) return nullptr;
  SDL_Surface* out = transparentSurface(l.width, l.height);
  if (!out) return nullptr;
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    int base = 0;
    SDL_Surface* s = renderLine(l.lines[i], l.size, bold, &base);
    if (!s) continue;
    int x = align == 'l' ? 0 : align == 'r' ? l.width - s->w : (l.width - s->w) / 2;
    // Puts the line's own baseline on the row the layout reserved for it. With top 2, ascent 16
    // and pitch 25, the second line's baseline is row 43; if its surface has its baseline at 18,
    // it is placed at y 25.
    SDL_Rect dst{x, l.top + l.ascent + static_cast<int>(i) * l.pitch - base, s->w, s->h};
    // Blended, not copied: a line's empty top may reach into the descenders of the one above.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s, nullptr, out, &dst);
    SDL_FreeSurface(s);
  }
  return out;
}

// Destroys textures, so a TextImage pointer obtained earlier may dangle afterwards. The cache must
// not be empty, as the median age is read without a check.
void TextCache::evict() {
  // Drop the older half: a scene change brings a new set of captions.
  std::vector<std::uint64_t> ages;
  ages.reserve(cache_.size());
  for (auto& [k, e] : cache_) ages.push_back(e.used);
  std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2),
                   ages.end());
  // Each use takes a new clock value, so no two ages are equal: of 1500 entries exactly 750 lie
  // below the cut.
  std::uint64_t cut = ages[ages.size() / 2];
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.used < cut) {
      SDL_DestroyTexture(it->second.image.tex);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

// The returned pointer belongs to the cache and holds until an eviction, which a later call with a
// new text can trigger. Texts that gave no texture are stored too, so they are not laid out again
// each time.
const TextImage* TextCache::get(const std::string& text, int size, bool bold, char align, int boxW,
                                int boxH) {
  if (!ttfReady_ || text.empty() || size < 1) return nullptr;
  size = std::min(size, kMaxSize);
  // Everything that affects the picture is in the key, with the text last: size 24, bold, centred,
  // box 200 by 50 and "Hi" give "24bc200x50:Hi".
  std::string key = std::to_string(size) + (bold ? "b" : "") + align +
                    std::to_string(std::max(0, boxW)) + "x" + std::to_string(std::max(0, boxH)) +
                    ":" + text;
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.used = ++clock_;
    return it->second.image.tex ? &it->second.image : nullptr;
  }
  // Must come before the new entry is made, since evict() could otherwise invalidate the reference
  // held below.
  if (cache_.size() >= kMaxTextures) evict();
  Entry& e = cache_[key];
  e.used = ++clock_;
  e.image.layout = layout(text, size, bold, boxW, boxH);
  if (SDL_Surface* s = render(e.image.layout, bold, align)) {
    e.image.tex = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (e.image.tex) SDL_SetTextureBlendMode(e.image.tex, SDL_BLENDMODE_BLEND);
  }
  return e.image.tex ? &e.image : nullptr;
}

// w and h are written only on success.
SDL_Texture* TextCache::get(const std::string& text, int size, bool bold, int& w, int& h) {
  const TextImage* img = get(text, size, bold, 'c', 0, 0);
  if (!img) return nullptr;
  w = img->layout.width;
  h = img->layout.height;
  return img->tex;
}

// Counts occurrences, not distinct characters, choosing fonts through faceFor() as drawing does;
// fonts may be opened on the way. Without SDL_ttf every code point counts as missing, newlines
// included.
int TextCache::missingGlyphs(const std::string& text, bool bold) {
  if (!ttfReady_) return static_cast<int>(decodeUtf8(text).size());
  int missing = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    for (const TextRun& run : itemize(line))
      for (char32_t c : decodeUtf8(run.text)) {
        if (needsNoGlyph(c)) continue;
        Face* f = faceFor(c, run.font, bold);
        if (!f || !f->font || !TTF_GlyphIsProvided32(f->font, c)) ++missing;
      }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return missing;
}

}  // namespace platform
