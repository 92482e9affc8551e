// The label lookup on any key and any table. The bytes before the first NUL are a key and the
// rest a table; without a NUL the bytes are a key, looked up in every language table.
#include <cstdint>
#include <string_view>

#include "loc/tables.hpp"
#include "shell/lookup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  auto nul = in.find('\0');
  if (nul == std::string_view::npos) {
    for (int i = 1; i <= loc::kTableCount; ++i) (void)shell::lookupText(loc::table(i), in);
  } else {
    (void)shell::lookupText(in.substr(nul + 1), in.substr(0, nul));
  }
  return 0;
}
