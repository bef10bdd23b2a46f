/*
 * Builds a short reason why a picture failed to decode. It reads the first two bytes to pick the
 * format, and for a bitmap it checks the 54 bytes of file and information headers one field at a
 * time. The first failed check gives the message. A bitmap that passes every check is reported as
 * lacking pixel bytes.
 */
#include "media/graphics/image_problem.h"

#include <array>

#include "formats/image_format.h"

namespace morvanta {
namespace {

constexpr std::size_t kBitmapHeadersSize = 54;

std::string bitmapProblem(const ImageSource& source) {
  std::array<std::uint8_t, kBitmapHeadersSize> h{};
  if (!source.read(0, h)) return "bitmap header past the end of the file";
  // The information header follows the 14-byte file header. Its offsets used here are: size at 0,
  // width at 4, height at 8, bit count at 14 and compression at 16.
  const std::uint8_t* info = h.data() + 14;
  if (readLe32(info) != 40) return "bad header (not a 40-byte bitmap information header)";
  if (readLe32(info + 16) != 0) return "bad header (compressed bitmap)";
  // Both sizes are read as signed, so a negative height is refused here along with zero.
  if (std::int32_t(readLe32(info + 4)) <= 0 || std::int32_t(readLe32(info + 8)) <= 0) {
    return "bad header (width or height not positive)";
  }
  const int bits = readLe16(info + 14);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return "unsupported bit count " + std::to_string(bits);
  }
  return "pixels past the end of the file";
}

}  // namespace

std::string imageProblem(const ImageSource& source) {
  std::array<std::uint8_t, 2> signature{};
  if (!source.read(0, signature)) return "past the end of the file";
  // An SG picture gets one message covering every failure, with no field checks.
  if (signature[0] == 'B' && signature[1] == 'M') return bitmapProblem(source);
  if (signature[0] == 'S' && signature[1] == 'G') {
    return "damaged SG picture (bad header, or data past the end of the file)";
  }
  return "neither a bitmap nor an SG picture";
}

}  // namespace morvanta
