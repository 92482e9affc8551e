#pragma once
// Which font and which shaping a piece of text needs: the text is cut into runs of one script,
// each with its own direction, in the order they stand on screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One font a writing system; Latin, Cyrillic and Greek (and Vietnamese) share one face.
enum class FontScript { Latin, Arabic, Hebrew, Devanagari, Chinese, Japanese, Korean, Count };

struct TextRun {
  std::string text;  // UTF-8, in logical order
  FontScript font;
  const char* script;  // ISO 15924 tag for the shaper ("Latn", "Arab", ...)
  bool rtl = false;
};

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t c);

// Cuts one line of text into runs in visual order, left to right. Right-to-left runs are shaped
// right to left by the shaper; numbers and Latin words inside them stay left to right.
std::vector<TextRun> itemize(std::string_view line);

// A character that needs no glyph of its own (spaces, joiners, controls, variation selectors).
bool needsNoGlyph(char32_t c);

// A font file found through fontconfig for the script; empty path when none serves.
struct FontFace {
  std::string path;
  int index = 0;
};
FontFace findFace(FontScript script, bool bold);
// The first font fontconfig ranks for the character whose coverage has it; empty when none has.
FontFace findFaceFor(char32_t c, bool bold);
const char* scriptName(FontScript script);

// A line may break between two characters when either belongs to a script written without
// spaces (Chinese, Japanese), except before closing punctuation or after opening punctuation.
bool breakBetween(char32_t before, char32_t after);

}  // namespace platform
