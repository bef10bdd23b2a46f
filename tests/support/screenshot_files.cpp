/*
 * Loads a runner's PNG screenshot into a decoded picture and reads single pixels out of it packed
 * as 0xRRGGBB.
 */
#include "support/screenshot_files.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "tools/mvtimg/png_io.h"

namespace morvanta::test {

std::optional<mvtimg::Picture> readScreenshot(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened yields nothing, and no decoding is tried.
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return mvtimg::decodePng(bytes);
}

std::uint32_t rgbAt(const mvtimg::Picture& picture, int x, int y) {
  const std::uint8_t* p = picture.pixel(x, y);
  return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

}  // namespace morvanta::test
