// Any bytes as a data file: the loader answers with a DataError or a library, nothing else (an
// exception of another kind ends the run as a crash).
#include <cstdint>
#include <string_view>

#include "runtime/symbols.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::Library lib;
  try {
    lib.load("levels/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    lib.link({"Known", "level1"});
  } catch (const rt::DataError&) {
  }
  return 0;
}
