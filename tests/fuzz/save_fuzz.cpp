// Any bytes as a save file: the start never crashes, hangs or runs out of memory on it, and the
// record a flush writes reads back the same, byte for byte at the next flush.
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/file_store.hpp"
#include "scratch.hpp"

namespace {

std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path file = fuzz::emptyScratch() / "Derev.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto quiet = [](const std::string&) {};
  platform::FileStore first(file, quiet);
  first.set("strloc", std::int64_t{3});
  first.set("loc1", std::string("Fran\xC3\xA7"
                                "ais"));
  if (!first.flush()) fuzz::fail("a flush over a read record failed");
  platform::FileStore second(file, quiet);
  if (second.record().values != first.record().values)
    fuzz::fail("the game's values changed on the way back");
  if (second.record().kept != first.record().kept)
    fuzz::fail("the kept values changed on the way back");
  std::string written = readText(file);
  if (!second.flush() || readText(file) != written)
    fuzz::fail("a flush of an unchanged record changed the file");
  return 0;
}
