#pragma once

#include <string_view>

// The 22 language tables, embedded at build time from loc/<NAME>.txt (see loc/CMakeLists.txt).
// Each view holds the file's bytes unchanged: the UTF-8 byte-order mark, LF line endings and
// "IDS_TR_<KEY>=<text>" key lines. The views point at static storage and never dangle.
namespace loc {

inline constexpr int kTableCount = 22;

// Table of language index 1..kTableCount (1 EN, 2 PT, ... 22 VI); empty outside that range.
std::string_view table(int index);

// Short table name of language index 1..kTableCount ("EN" ... "VI"); empty outside that range.
std::string_view tableName(int index);

}  // namespace loc
