/*
 * Decodes uncompressed bitmap files straight into a Surface. readHeader checks the 14-byte file
 * header and the 40-byte info header, readColourTable loads the palette for bit counts up to 8,
 * and decodeBitmapInto checks that the pixel data fits in the source before it creates the surface
 * and reads the data into it. decodeBitmapAlphaPlane decodes the same way, converts to 24 bits and
 * keeps one byte of each pixel as its opacity.
 */
#include "media/graphics/bitmap_decoder.h"

#include <array>
#include <vector>

#include "formats/image_format.h"

namespace morvanta {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

struct BitmapHeader {
  std::uint32_t pixelOffset = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bitCount = 0;
};

bool supportedBitCount(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

std::optional<BitmapHeader> readHeader(const ImageSource& source) {
  std::array<std::uint8_t, kFileHeaderSize + kInfoHeaderSize> bytes{};
  if (!source.read(0, bytes)) return std::nullopt;
  const std::uint8_t* p = bytes.data();
  if (p[0] != 'B' || p[1] != 'M') return std::nullopt;
  const std::uint8_t* info = p + kFileHeaderSize;
  // The info header must declare its own size as 40, and its compression field at offset 16 must
  // be zero, which rules out run-length and bitfield files.
  if (readLe32(info) != kInfoHeaderSize || readLe32(info + 16) != 0) return std::nullopt;
  BitmapHeader header;
  // File header offset 10 holds the pixel-data offset; info header offsets 4, 8 and 14 hold width,
  // height and bit count.
  header.pixelOffset = readLe32(p + 10);
  header.width = std::int32_t(readLe32(info + 4));
  header.height = std::int32_t(readLe32(info + 8));
  header.bitCount = readLe16(info + 14);
  // Top-down bitmaps (negative heights) are not among the engine's formats.
  if (header.width <= 0 || header.height <= 0 || !supportedBitCount(header.bitCount)) {
    return std::nullopt;
  }
  return header;
}

// The table always has the full size for its bit count, whatever the colour count says.
std::optional<std::vector<std::uint32_t>> readColourTable(const ImageSource& source, int bitCount) {
  std::vector<std::uint32_t> table;
  if (bitCount > 8) return table;
  // 4 << bitCount bytes gives 2^bitCount four-byte entries: 8 bytes for 1 bit, 1024 for 8 bits.
  // The table is read directly after the headers.
  std::vector<std::uint8_t> bytes(std::size_t(4) << bitCount);
  if (!source.read(kFileHeaderSize + kInfoHeaderSize, bytes)) return std::nullopt;
  for (std::size_t i = 0; i < bytes.size(); i += 4) table.push_back(readLe32(&bytes[i]));
  return table;
}

bool decodeBitmapInto(const ImageSource& source, Surface& surface) {
  const std::optional<BitmapHeader> header = readHeader(source);
  if (!header) return false;
  const std::optional<std::vector<std::uint32_t>> table = readColourTable(source, header->bitCount);
  if (!table) return false;
  // Rows are padded to four bytes. For width 3 at 24 bits, (72 + 31) / 32 × 4 = 12 bytes. The
  // 64-bit product cannot overflow.
  const std::uint64_t rowSize = (std::uint64_t(header->width) * header->bitCount + 31) / 32 * 4;
  const std::uint64_t pixelBytes = rowSize * std::uint64_t(header->height);
  // The offset is tested first, so the subtraction cannot wrap.
  if (header->pixelOffset > source.size() || pixelBytes > source.size() - header->pixelOffset) {
    return false;
  }
  if (!surface.create(header->width, header->height, header->bitCount, *table)) return false;
  return source.read(header->pixelOffset, surface.pixels());
}

}  // namespace

bool decodeBitmap(const ImageSource& source, Surface& surface) {
  if (decodeBitmapInto(source, surface)) return true;
  // Even after a successful create, a failed pixel read leaves the surface empty here.
  surface.release();
  return false;
}

std::optional<AlphaPlane> decodeBitmapAlphaPlane(const ImageSource& source) {
  Surface bitmap;
  // After conversion every pixel is three bytes with blue first, whatever the file's depth, so
  // row[3 * x] is the blue byte.
  if (!decodeBitmap(source, bitmap) || !convertSurfaceDepth(bitmap, 24)) return std::nullopt;
  AlphaPlane plane;
  plane.width = bitmap.width();
  plane.height = bitmap.height();
  plane.opacity.resize(std::size_t(plane.width) * std::size_t(plane.height));
  for (int y = 0; y < plane.height; ++y) {
    const std::uint8_t* row = bitmap.row(y);
    std::uint8_t* out = plane.rowFromTop(y);
    for (int x = 0; x < plane.width; ++x) out[x] = row[3 * x];
  }
  return plane;
}

}  // namespace morvanta
