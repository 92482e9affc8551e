// Checks that the embedded tables are the files on disk, byte for byte and in index order.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "loc/tables.hpp"

namespace {

int failures = 0;

// Counts the mismatch and returns instead of stopping, so one run reports them all; main turns the
// count into the exit status.
void fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

}  // namespace

int main() {
  // The order is the index order: "EN" at position 0 is index 1 and "VI" at position 21 is index
  // 22.
  constexpr std::string_view kNames[] = {"EN", "PT", "RU", "RO", "RM", "IT", "JP", "FR",
                                         "CH", "AR", "IN", "SP", "HI", "NE", "KO", "CZ",
                                         "PO", "SV", "DA", "HE", "TR", "VI"};
  // Without this, a table added to the count but not to the list would make kNames[i - 1] read
  // past the end.
  static_assert(std::size(kNames) == loc::kTableCount);

  for (int i = 1; i <= loc::kTableCount; ++i) {
    const std::string_view name = kNames[i - 1];
    if (loc::tableName(i) != name) {
      fail("tableName(" + std::to_string(i) + ") is \"" + std::string(loc::tableName(i)) +
           "\", expected \"" + std::string(name) + "\"");
      continue;
    }
    const std::string path = std::string(LOC_TABLE_DIR) + "/" + std::string(name) + ".txt";
    // Binary mode keeps line endings untranslated, which a byte-for-byte comparison needs.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      fail("cannot open " + path);
      continue;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (loc::table(i) != bytes.str()) {
      fail("table(" + std::to_string(i) + ") differs from " + path + " (" +
           std::to_string(loc::table(i).size()) + " vs " + std::to_string(bytes.str().size()) +
           " bytes)");
    }
  }

  // Both sides of the valid range: with 22 tables, the values tried are 0, -1 and 23.
  for (int i : {0, -1, loc::kTableCount + 1}) {
    if (!loc::table(i).empty() || !loc::tableName(i).empty()) {
      fail("index " + std::to_string(i) + " must give empty views");
    }
  }

  if (failures == 0) std::printf("loc tables: all %d match their files\n", loc::kTableCount);
  return failures == 0 ? 0 : 1;
}
