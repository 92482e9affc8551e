/*
 * Cuts a line of UTF-8 text into runs that each need one font, one script tag and one direction,
 * and finds font files through fontconfig. itemize decodes the line, classes its code points,
 * settles marks, digits and neutrals from their neighbours, groups what matches into runs and, in
 * a right-to-left line, puts those runs in screen order. The two font look-ups stand apart from
 * this: both take one process-wide mutex before touching fontconfig and hand back a path and face
 * index, not a fontconfig object. The line-break test shares the character classes with itemize.
 */
#include "platform/sdl/fonts.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace platform {

namespace {

// Mark and Neutral are provisional: itemize replaces them before it builds runs. classify never
// returns NeutralL or NeutralR; they come from itemize alone.
enum class Cls {
  Latin,
  Greek,
  Cyrillic,
  Arabic,
  Hebrew,
  Devanagari,
  Han,
  Kana,
  Hangul,
  Digit,
  ArabicDigit,
  Mark,
  Neutral,
  NeutralL,
  NeutralR  // neutrals resolved to a direction with no run of it beside them
};

bool in(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

// The first matching range wins, so narrow ranges must stand before the wide blocks that hold
// them: U+0661 is caught as an Arabic digit and U+064B as a mark before the test for U+0600 to
// U+06FF would call both Arabic letters.
Cls classify(char32_t c) {
  if (in(c, '0', '9')) return Cls::Digit;
  if (in(c, 'A', 'Z') || in(c, 'a', 'z')) return Cls::Latin;
  if (c < 0x80) return Cls::Neutral;
  if (in(c, 0x0300, 0x036F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x1DC0, 0x1DFF) ||
      in(c, 0x20D0, 0x20FF) || in(c, 0xFE20, 0xFE2F))
    return Cls::Mark;
  // The multiplication and division signs lie inside this range of letters but are no letters;
  // they fall through to Neutral.
  if (in(c, 0x00C0, 0x024F) && c != 0x00D7 && c != 0x00F7) return Cls::Latin;
  if (in(c, 0x0250, 0x02AF) || in(c, 0x1E00, 0x1EFF) || in(c, 0x2C60, 0x2C7F) ||
      in(c, 0xA720, 0xA7FF))
    return Cls::Latin;
  if (in(c, 0x0370, 0x03FF) || in(c, 0x1F00, 0x1FFF)) return Cls::Greek;
  if (in(c, 0x0400, 0x052F) || in(c, 0x2DE0, 0x2DFF) || in(c, 0xA640, 0xA69F)) return Cls::Cyrillic;
  if (in(c, 0x0591, 0x05C7)) return Cls::Mark;  // Hebrew points ride on their letter
  if (in(c, 0x05D0, 0x05F4) || in(c, 0xFB1D, 0xFB4F)) return Cls::Hebrew;
  if (in(c, 0x0660, 0x0669) || in(c, 0x06F0, 0x06F9)) return Cls::ArabicDigit;
  if (in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) || c == 0x0670 || in(c, 0x06D6, 0x06ED))
    return Cls::Mark;
  if (in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) ||
      in(c, 0xFB50, 0xFDFF) || in(c, 0xFE70, 0xFEFF))
    return Cls::Arabic;
  if (in(c, 0x0900, 0x097F) || in(c, 0xA8E0, 0xA8FF)) return Cls::Devanagari;
  if (in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) ||
      in(c, 0xAC00, 0xD7FF))
    return Cls::Hangul;
  if (in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F)) return Cls::Kana;
  // CJK punctuation and full-width forms count as Han, so they take the font of the ideographs
  // around them instead of being neutral.
  if (in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0xF900, 0xFAFF) ||
      in(c, 0x20000, 0x2FFFF) || in(c, 0x3000, 0x303F) || in(c, 0xFF00, 0xFF65))
    return Cls::Han;
  return Cls::Neutral;
}

bool isRtl(Cls c) {
  return c == Cls::Arabic || c == Cls::Hebrew || c == Cls::NeutralR;
}
// Classes that can settle a line's direction. Digits and marks cannot, so a line that opens with a
// number and goes on in Hebrew is still right-to-left.
bool isStrong(Cls c) {
  return c != Cls::Mark && c != Cls::Neutral && c != Cls::Digit && c != Cls::ArabicDigit &&
         c != Cls::NeutralL && c != Cls::NeutralR;
}

}  // namespace

// A bad sequence costs one byte and yields one U+FFFD, then decoding resumes at the next byte: E2
// 82 41 gives two U+FFFD and then 'A', so valid text after damage is not swallowed.
std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length of the sequence; 0 stands for a byte that cannot
    // start one, such as a stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n >> 6) != 0x2) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    // Refuses values past U+10FFFF, surrogates and overlong forms: C0 AF would decode to 0x2F,
    // which fits in one byte, so it is malformed.
    if (ok && (c > 0x10FFFF || in(c, 0xD800, 0xDFFF) || (len == 2 && c < 0x80) ||
               (len == 3 && c < 0x800) || (len == 4 && c < 0x10000)))
      ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// Does not check its input: c must be a valid code point, as decodeUtf8 yields. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool needsNoGlyph(char32_t c) {
  return c < 0x20 || c == ' ' || c == 0x7F || c == 0xA0 || in(c, 0x200B, 0x200F) ||
         in(c, 0x2028, 0x202E) || in(c, 0x2060, 0x2064) || in(c, 0xFE00, 0xFE0F) || c == 0xFEFF;
}

std::vector<TextRun> itemize(std::string_view line) {
  std::vector<char32_t> cps = decodeUtf8(line);
  std::vector<Cls> cls(cps.size());
  // These flags describe the whole line, so the loop must finish before fonts are picked: one kana
  // anywhere makes the Han characters before it Japanese as well.
  bool kana = false, paraRtl = false, seenStrong = false;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    cls[i] = classify(cps[i]);
    if (cls[i] == Cls::Kana) kana = true;
    if (!seenStrong && isStrong(cls[i])) {
      seenStrong = true;
      paraRtl = isRtl(cls[i]);
    }
  }
  // Marks take their base's script; in a right-to-left line numbers stand as runs of their own
  // (shaped left to right), elsewhere they read like the words around them.
  for (std::size_t i = 0; i < cls.size(); ++i) {
    // Going left to right lets a second mark inherit from the first, which already holds its
    // base's class. A mark that opens the line has no base and turns neutral.
    if (cls[i] == Cls::Mark) cls[i] = i > 0 ? cls[i - 1] : Cls::Neutral;
    if (!paraRtl && cls[i] == Cls::Digit) cls[i] = Cls::Neutral;
  }
  // Neutrals (spaces, punctuation) take the direction of the text on both sides where it agrees,
  // else the line's; they join a neighbouring run of that direction. In a right-to-left line a
  // number counts as right-to-left for its neighbours unless Latin text leads into it.
  std::vector<int> dir(cls.size(), 0);  // 1 left to right, 2 right to left, 0 neutral
  // Starts as if text of the line's own direction stood in front, so a number that opens a
  // right-to-left line counts as right-to-left for its neighbours.
  int lastStrong = paraRtl ? 2 : 1;
  for (std::size_t i = 0; i < cls.size(); ++i) {
    if (cls[i] == Cls::Neutral) continue;
    if (cls[i] == Cls::Digit)
      dir[i] = lastStrong == 1 ? 1 : 2;
    else if (cls[i] == Cls::ArabicDigit)
      dir[i] = 2;
    else
      dir[i] = lastStrong = isRtl(cls[i]) ? 2 : 1;
  }
  const int paraDir = paraRtl ? 2 : 1;
  for (std::size_t i = 0; i < cls.size();) {
    if (cls[i] != Cls::Neutral) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < cls.size() && cls[j] == Cls::Neutral) ++j;
    // A stretch of neutrals is taken whole, so dir is read only at characters that are not neutral
    // and is never 0 here. The ends of the line count as text of the line's direction.
    int before = i > 0 ? dir[i - 1] : paraDir, after = j < cls.size() ? dir[j] : paraDir;
    bool rtl = (before == after ? before : paraDir) == 2;
    Cls join = rtl ? Cls::NeutralR : Cls::NeutralL;
    // The left neighbour is preferred, but only if its run really has the wanted direction. In a
    // Hebrew line the space between "12" and a following word is right-to-left; digits are shaped
    // left to right, so the space joins the word and the number stays a run of its own.
    if (i > 0 && isRtl(cls[i - 1]) == rtl)
      join = cls[i - 1];
    else if (j < cls.size() && isRtl(cls[j]) == rtl)
      join = cls[j];
    for (std::size_t k = i; k < j; ++k) cls[k] = join;
    i = j;
  }

  auto fontOf = [&](Cls c) {
    switch (c) {
      case Cls::Arabic:
      case Cls::ArabicDigit:
        return FontScript::Arabic;
      case Cls::Hebrew:
        return FontScript::Hebrew;
      case Cls::Devanagari:
        return FontScript::Devanagari;
      case Cls::Hangul:
        return FontScript::Korean;
      case Cls::Kana:
        return FontScript::Japanese;
      case Cls::Han:
        // Chinese and Japanese share these code points, so the presence of kana in the line
        // decides.
        return kana ? FontScript::Japanese : FontScript::Chinese;
      default:
        return FontScript::Latin;
    }
  };
  auto tagOf = [&](Cls c) -> const char* {
    switch (c) {
      case Cls::Greek:
        return "Grek";
      case Cls::Cyrillic:
        return "Cyrl";
      case Cls::Arabic:
      case Cls::ArabicDigit:
        return "Arab";
      case Cls::Hebrew:
        return "Hebr";
      case Cls::Devanagari:
        return "Deva";
      case Cls::Hangul:
        return "Hang";
      case Cls::Kana:
        return "Hani";  // kana and kanji shape as one run of Japanese
      case Cls::Han:
        return "Hani";
      default:
        return "Latn";
    }
  };

  std::vector<TextRun> logical;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    FontScript f = fontOf(cls[i]);
    const char* tag = tagOf(cls[i]);
    bool rtl = isRtl(cls[i]);
    // A run ends when font, direction or tag changes; Greek beside Latin keeps the font but not
    // the tag. Tags are compared as text because equal literals need not share an address.
    if (logical.empty() || logical.back().font != f || logical.back().rtl != rtl ||
        std::string_view(logical.back().script) != tag)
      logical.push_back(TextRun{{}, f, tag, rtl});
    appendUtf8(logical.back().text, cps[i]);
  }
  if (!paraRtl) return logical;
  // A right-to-left line reads from the right: reverse the runs, keeping each stretch of
  // left-to-right runs (a number, a Latin word and its number) in its own order.
  std::vector<TextRun> visual;
  // Works from the last run back. Hebrew A, "12", Hebrew B come out as B, "12", A; two
  // left-to-right runs side by side are pushed together in their first order. The text inside each
  // run stays in logical order.
  std::size_t i = logical.size();
  while (i > 0) {
    std::size_t end = i;
    if (logical[i - 1].rtl) {
      visual.push_back(logical[i - 1]);
      --i;
      continue;
    }
    while (i > 0 && !logical[i - 1].rtl) --i;
    for (std::size_t k = i; k < end; ++k) visual.push_back(logical[k]);
  }
  return visual;
}

const char* scriptName(FontScript s) {
  switch (s) {
    case FontScript::Latin:
      return "Latin";
    case FontScript::Arabic:
      return "Arabic";
    case FontScript::Hebrew:
      return "Hebrew";
    case FontScript::Devanagari:
      return "Devanagari";
    case FontScript::Chinese:
      return "Chinese";
    case FontScript::Japanese:
      return "Japanese";
    case FontScript::Korean:
      return "Korean";
    default:
      return "?";
  }
}

bool breakBetween(char32_t before, char32_t after) {
  auto spaceless = [](char32_t c) {
    Cls k = classify(c);
    return k == Cls::Han || k == Cls::Kana;
  };
  // One side written without spaces is enough, so a break between a Latin letter and an ideograph
  // is allowed.
  if (!spaceless(before) && !spaceless(after)) return false;
  // Besides closing marks this holds small kana, the long-vowel mark and iteration marks, which
  // must not open a line. A line may break after U+3002 but not before it.
  static constexpr std::u32string_view noStart =
      U"\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF1F\uFF01\u30FC\u300D\u300F\uFF09\u3015\uFF3D"
      U"\uFF5D\u3009\u300B"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9"
      U"\u30C3\u30E3"
      U"\u30E5\u30E7\u30EE\u30F5\u30F6\u3005\u309D\u309E)]}.,:;!?\u2026";
  static constexpr std::u32string_view noEnd =
      U"\u300C\u300E\uFF08\u3014\uFF3B\uFF5B\u3008\u300A([{";
  return noStart.find(after) == std::u32string_view::npos &&
         noEnd.find(before) == std::u32string_view::npos;
}

namespace {
// Both look-ups lock this before they call fcReady, so the mutex is built before the exit handler
// is registered and is still alive when that handler locks it.
std::mutex& fcMutex() {
  static std::mutex m;
  return m;
}

// fontconfig once for the process. Nothing of it is held between look-ups (only file names are
// kept), so it is released at exit; the leak checker of the sanitizer build sees it go.
bool fcReady() {
  // The static is set once: if FcInit fails, later look-ups return an empty face without trying
  // again.
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit([] {
      std::lock_guard<std::mutex> lock(fcMutex());
      FcFini();
    });
    return true;
  }();
  return ready;
}
}  // namespace

FontFace findFaceFor(char32_t c, bool bold) {
  std::lock_guard<std::mutex> lock(fcMutex());
  if (!fcReady()) return {};
  FcPattern* pat = FcPatternCreate();
  FcCharSet* cs = FcCharSetCreate();
  FcCharSetAddChar(cs, c);
  FcPatternAddCharSet(pat, FC_CHARSET, cs);
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  // Sorted by closeness to the pattern; only a font that really has the character will do, so
  // nothing is opened just to learn that it lacks it.
  FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &res);
  FontFace face;
  // Stops at the first font that gives a path. A failed sort leaves set null, and the face stays
  // empty.
  for (int i = 0; set && i < set->nfont && face.path.empty(); ++i) {
    FcCharSet* have = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &have) != FcResultMatch ||
        !FcCharSetHasChar(have, c))
      continue;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    // The file string belongs to the font set, so it is copied into the face before the set is
    // destroyed below.
    face = {reinterpret_cast<const char*>(file), index};
  }
  if (set) FcFontSetDestroy(set);
  FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  return face;
}

// Tries the preferred family first, then any font by language and coverage. An empty path is
// returned if neither match holds the sample character.
FontFace findFace(FontScript script, bool bold) {
  struct Want {
    const char* family;
    const char* lang;
    char32_t sample;
  };
  // Indexed by the value of FontScript, so the rows must keep the order of the enum. Count has no
  // row and must not be passed in.
  static const Want wants[] = {
      {"Noto Sans", "en", 0x1EC7},             // Latin, Cyrillic, Greek, Vietnamese
      {"Noto Sans Arabic", "ar", 0x0639},      //
      {"Noto Sans Hebrew", "he", 0x05D0},      //
      {"Noto Sans Devanagari", "hi", 0x0916},  //
      {"Noto Sans CJK SC", "zh-cn", 0x4E2D},   //
      {"Noto Sans CJK JP", "ja", 0x3042},      //
      {"Noto Sans CJK KR", "ko", 0xD55C},      //
  };
  std::lock_guard<std::mutex> lock(fcMutex());
  if (!fcReady()) return {};
  const Want& w = wants[static_cast<int>(script)];
  auto match = [&](bool byFamily) -> FontFace {
    FcPattern* pat = FcPatternCreate();
    if (byFamily) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(w.lang));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, w.sample);
    // Without a family name, the sample character is put into the pattern so that coverage weighs
    // in the choice.
    if (!byFamily) FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &res);
    FontFace face;
    if (found) {
      FcChar8* file = nullptr;
      FcCharSet* have = nullptr;
      int index = 0;
      // fontconfig returns its closest font even when nothing really fits, so the match counts
      // only if it holds the sample character.
      bool covers = FcPatternGetCharSet(found, FC_CHARSET, 0, &have) == FcResultMatch &&
                    FcCharSetHasChar(have, w.sample);
      if (covers && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        face = {reinterpret_cast<const char*>(file), index};
      }
      FcPatternDestroy(found);
    }
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    return face;
  };
  FontFace f = match(true);
  if (f.path.empty()) f = match(false);
  return f;
}

}  // namespace platform
