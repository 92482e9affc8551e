# Checks the language tables and embeds them into a C++ source.
#
#   cmake -DLOC_OUTPUT=<file.cpp> -P check_tables.cmake   check, then write the source
#   cmake -P check_tables.cmake                           check only
#
# Optional: -DLOC_DIR=<folder holding the tables> (default: this script's folder).
#
# Every table must
#   - begin with the UTF-8 byte-order mark EF BB BF,
#   - be valid UTF-8 with LF line endings only (no CR byte anywhere),
#   - carry each required key exactly once, at the start of a line, with a non-blank text
#     that holds no "|" (the lookup cuts a line at its first "|").
# Any failure stops the build with one line per problem, naming the file.

cmake_minimum_required(VERSION 3.20)

include("${CMAKE_CURRENT_LIST_DIR}/table_list.cmake")
if(NOT DEFINED LOC_DIR)
  set(LOC_DIR "${CMAKE_CURRENT_LIST_DIR}")
endif()

# Keys every table carries: the 28 the labels read plus the eight kept for later use.
set(loc_required_keys
  PLAY MORE_GAMES ARE_YOU_SURE YES NO LEVEL_SELECT MENU WALKTHROUGH SOUND_OFF SOUND_ON
  LEVEL_1 LEVEL_2 LEVEL_3 LEVEL_4 LEVEL_5 LEVEL_6 LEVEL_7
  COMING_SOON OPTION LEVEL_COMPLETED CONGRATULATION RATE_THIS_GAME NEXT
  OVER_ALL_TIME GAME_SCORE BACK NEW_LEVEL_COMING_SOON REPLAY
  SKIP HELP WELL_DONE PLAY_AGAIN OVER_ALL_SCORE LEVEL_8 LEVEL_9 LEVEL_10)
# The Portuguese table carries two more.
set(loc_extra_keys_PT PLAY_MORE EXIT_THE_GAME)

# A failed run must not leave an older source behind that looks up to date.
if(DEFINED LOC_OUTPUT)
  file(REMOVE "${LOC_OUTPUT}")
endif()

list(LENGTH LOC_TABLE_NAMES loc_count)
if(NOT loc_count EQUAL 22)
  message(FATAL_ERROR "table_list.cmake names ${loc_count} tables, expected 22")
endif()

set(loc_problems "")
macro(loc_problem file text)
  string(APPEND loc_problems "\n  ${file}: ${text}")
endmacro()

foreach(name IN LISTS LOC_TABLE_NAMES)
  set(file "${LOC_DIR}/${name}.txt")
  if(NOT EXISTS "${file}")
    loc_problem("${file}" "file is missing")
    continue()
  endif()

  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_len)
  if(hex_len LESS 6)
    loc_problem("${file}" "file is empty or shorter than the byte-order mark")
    continue()
  endif()
  string(SUBSTRING "${hex}" 0 6 bom)
  if(NOT bom STREQUAL "efbbbf")
    loc_problem("${file}" "does not begin with the UTF-8 byte-order mark EF BB BF")
  endif()

  # One token per byte ("ef bb bf 49 "), so the patterns below can only match whole bytes.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " bytes "${hex}")
  if(bytes MATCHES "(^| )0d ")
    loc_problem("${file}" "holds a CR byte (0x0D): lines must end with LF alone")
  endif()
  # Strip well-formed multi-byte sequences; any byte >= 0x80 left over is malformed.
  string(REGEX REPLACE "(c[2-9a-f]|d[0-9a-f]) [89ab][0-9a-f] " "" rest "${bytes}")
  string(REGEX REPLACE "e[0-9a-f] [89ab][0-9a-f] [89ab][0-9a-f] " "" rest "${rest}")
  string(REGEX REPLACE "f[0-4] [89ab][0-9a-f] [89ab][0-9a-f] [89ab][0-9a-f] " "" rest "${rest}")
  if(rest MATCHES "(^| )[89a-f][0-9a-f] ")
    loc_problem("${file}" "is not valid UTF-8")
  endif()

  # Key lines: search for "\n<key>" in the text behind the mark, with a line feed put in
  # front so that the first line is found like the others.
  file(READ "${file}" text)
  if(bom STREQUAL "efbbbf")
    string(SUBSTRING "${text}" 3 -1 text)
  endif()
  string(PREPEND text "\n")
  set(keys ${loc_required_keys} ${loc_extra_keys_${name}})
  foreach(key IN LISTS keys)
    set(needle "\nIDS_TR_${key}=")
    string(FIND "${text}" "${needle}" pos)
    if(pos EQUAL -1)
      loc_problem("${file}" "lacks the key line IDS_TR_${key}=")
      continue()
    endif()
    string(LENGTH "${needle}" needle_len)
    math(EXPR after "${pos} + ${needle_len}")
    string(SUBSTRING "${text}" ${after} -1 tail)
    string(FIND "${tail}" "${needle}" again)
    if(NOT again EQUAL -1)
      loc_problem("${file}" "holds the key IDS_TR_${key}= more than once")
    endif()
    string(FIND "${tail}" "\n" eol)
    string(SUBSTRING "${tail}" 0 ${eol} value)
    string(STRIP "${value}" stripped)
    if(stripped STREQUAL "")
      loc_problem("${file}" "IDS_TR_${key}= has no text")
    endif()
    string(FIND "${value}" "|" bar)
    if(NOT bar EQUAL -1)
      loc_problem("${file}" "the text of IDS_TR_${key}= holds a \"|\", which would cut it short")
    endif()
  endforeach()

  set(loc_hex_${name} "${hex}")
endforeach()

if(NOT loc_problems STREQUAL "")
  message(FATAL_ERROR "language table check failed:${loc_problems}\n")
endif()

if(NOT DEFINED LOC_OUTPUT)
  message(STATUS "language tables OK (${loc_count})")
  return()
endif()

# Embed each table byte for byte, mark included.
set(src "// Generated from loc/*.txt by loc/check_tables.cmake. Do not edit.\n")
string(APPEND src "#include <cstddef>\n#include <iterator>\n#include <string_view>\n\n")
string(APPEND src "#include \"tables.hpp\"\n\nnamespace loc {\nnamespace {\n\n")
set(entries "")
# Sixteen bytes a row (CMake regexes know no {n}, so the row pattern is repeated out).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 loc_row)
foreach(name IN LISTS LOC_TABLE_NAMES)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${loc_hex_${name}}")
  string(REGEX REPLACE "(${loc_row})" "\\1\n" body "${body}")
  string(APPEND src "// ${name}.txt\nconst unsigned char k${name}[] = {\n${body}\n};\n\n")
  string(APPEND entries "    {k${name}, sizeof(k${name}), \"${name}\"},\n")
endforeach()
string(APPEND src "struct Entry {\n  const unsigned char* data;\n  std::size_t size;\n  const char* name;\n};\n\n")
string(APPEND src "const Entry kTables[] = {\n${entries}};\n\n")
string(APPEND src "static_assert(std::size(kTables) == static_cast<std::size_t>(kTableCount));\n\n")
string(APPEND src "}  // namespace\n\n")
string(APPEND src [=[
std::string_view table(int index) {
  if (index < 1 || index > kTableCount) return {};
  const Entry& e = kTables[index - 1];
  return {reinterpret_cast<const char*>(e.data), e.size};
}

std::string_view tableName(int index) {
  if (index < 1 || index > kTableCount) return {};
  return kTables[index - 1].name;
}

}  // namespace loc
]=])

# Write beside the target, then rename, so an interrupted run leaves no half file.
file(WRITE "${LOC_OUTPUT}.tmp" "${src}")
file(RENAME "${LOC_OUTPUT}.tmp" "${LOC_OUTPUT}")
