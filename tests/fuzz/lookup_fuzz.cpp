// The label lookup on any key and any table. The bytes before the first NUL are a key and the
// rest a table; without a NUL the bytes are a key, looked up in every language table. The table
// decoded once must answer exactly as the plain scan does.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "loc/tables.hpp"
#include "shell/lookup.hpp"

namespace {
void same(std::string_view table, std::string_view key) {
  if (shell::LabelTable(table).lookup(key) != shell::lookupText(table, key)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  auto nul = in.find('\0');
  if (nul == std::string_view::npos) {
    for (int i = 1; i <= loc::kTableCount; ++i)
      if (shell::decodedTable(loc::table(i)).lookup(in) != shell::lookupText(loc::table(i), in)) std::abort();
  } else {
    same(in.substr(nul + 1), in.substr(0, nul));
  }
  return 0;
}
