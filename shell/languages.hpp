#pragma once
// The 22 languages in the order of their tables: the name the language box shows (larr) and the
// label of the flag clip's frame (larr1). Index 0 is unused.
#include <array>
#include <string_view>

namespace shell {

struct Language {
  std::string_view name;  // as the box shows it, mixed case and all
  std::string_view flag;  // frame label of the flag clip ("jb" for Japanese, "rm" for German)
};

inline constexpr std::array<Language, 23> kLanguageList{{
    {"", ""},           {"english", "en"},  {"português", "pt"},  {"русский", "ru"},
    {"Română", "ro"},   {"Deutsche", "rm"}, {"italiano", "it"},   {"日本語", "jb"},
    {"français", "fr"}, {"中文", "ch"},     {"العربية", "ar"},    {"Indonesian", "in"},
    {"Español", "sp"},  {"हिंदी", "hi"},     {"Nederlands", "ne"}, {"한국어", "ko"},
    {"čeština", "cz"},  {"Polskie", "po"},  {"svenska", "sv"},    {"dansk", "da"},
    {"עִברִית", "he"},    {"Türk", "tr"},     {"Tiếng Việt", "vi"},
}};

}  // namespace shell
