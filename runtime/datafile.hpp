#pragma once
#include <string_view>
#include <vector>

namespace rt {
// A data file embedded in the executable at build time.
struct DataFile {
  std::string_view name;
  std::string_view bytes;
};
}  // namespace rt
