/*
 * Converts surface rows between stored pixel values and 0x00RRGGBB colours. readRaw and writeRaw
 * address one pixel at any bit count, and the row functions loop them over a span. The RGB pair
 * adds the colour-table lookup for indexed depths and the 5-5-5 packing for 16 bits, while other
 * depths pass colours through raw. Writes to an indexed surface search its colour table for the
 * nearest entry, reusing the last result while the colour repeats.
 */
#include "media/graphics/blit_pixel_format.h"

#include <limits>

namespace morvanta {
namespace {

// Channel extractors for 0x00RRGGBB; the top byte is ignored, so table entries compare by colour
// alone.
constexpr int red(std::uint32_t rgb) {
  return int((rgb >> 16) & 0xFF);
}
constexpr int green(std::uint32_t rgb) {
  return int((rgb >> 8) & 0xFF);
}
constexpr int blue(std::uint32_t rgb) {
  return int(rgb & 0xFF);
}

// Five bits widened so that 31 becomes 255, as the display drivers do.
constexpr std::uint32_t widen5(std::uint32_t v) {
  // The top bits are copied into the low three: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132,
  // and 0 stays 0.
  return (v << 3) | (v >> 2);
}

// The 16-bit layout of a bitmap without colour masks: x-red-green-blue, 5 bits each.
constexpr std::uint32_t rgbFrom555(std::uint32_t word) {
  return (widen5((word >> 10) & 31) << 16) | (widen5((word >> 5) & 31) << 8) | widen5(word & 31);
}
constexpr std::uint32_t rgbTo555(std::uint32_t rgb) {
  // Keeps the top five bits of each channel, so 255 and 248 both become 31 and read back as 255.
  return (std::uint32_t(red(rgb) >> 3) << 10) | (std::uint32_t(green(rgb) >> 3) << 5) |
         std::uint32_t(blue(rgb) >> 3);
}

std::uint32_t readRaw(const std::uint8_t* row, int bitCount, int x) {
  switch (bitCount) {
    case 1:
      // Pixel 0 is the most significant bit: x = 10 reads byte 1, bit 5.
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8:
      return row[x];
    case 16:
      return std::uint32_t(row[2 * x]) | (std::uint32_t(row[2 * x + 1]) << 8);
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
    }
    // Any other bit count is read as four bytes per pixel, of which the fourth is not used.
    default: {
      const std::uint8_t* p = row + 4 * x;
      return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
    }
  }
}

void writeRaw(std::uint8_t* row, int bitCount, int x, std::uint32_t v) {
  switch (bitCount) {
    case 1: {
      const int shift = 7 - (x & 7);
      // Only this pixel's bits are cleared, so the neighbours sharing the byte keep their values.
      row[x >> 3] = std::uint8_t((row[x >> 3] & ~(1 << shift)) | ((v & 1) << shift));
      return;
    }
    case 4: {
      const int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = std::uint8_t((row[x >> 1] & ~(15 << shift)) | ((v & 15) << shift));
      return;
    }
    case 8:
      row[x] = std::uint8_t(v);
      return;
    case 16:
      row[2 * x] = std::uint8_t(v);
      row[2 * x + 1] = std::uint8_t(v >> 8);
      return;
    case 24: {
      std::uint8_t* p = row + 3 * x;
      p[0] = std::uint8_t(v);
      p[1] = std::uint8_t(v >> 8);
      p[2] = std::uint8_t(v >> 16);
      return;
    }
    default: {
      std::uint8_t* p = row + 4 * x;
      p[0] = std::uint8_t(v);
      p[1] = std::uint8_t(v >> 8);
      p[2] = std::uint8_t(v >> 16);
      p[3] = 0;
      return;
    }
  }
}

bool indexed(int bitCount) {
  return bitCount <= 8;
}

}  // namespace

std::uint32_t nearestColourIndex(std::span<const std::uint32_t> table, std::uint32_t rgb) {
  std::uint32_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  // Strict less-than keeps the first of equally close entries, and an empty table leaves 0. The
  // largest distance, 3 × 255², fits in an int.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int dr = red(table[i]) - red(rgb);
    const int dg = green(table[i]) - green(rgb);
    const int db = blue(table[i]) - blue(rgb);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = std::uint32_t(i);
    }
  }
  return best;
}

void readRawRow(const Surface& surface, int x, int y, std::span<std::uint32_t> out) {
  const std::uint8_t* row = surface.row(y);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = readRaw(row, surface.bitCount(), x + int(i));
  }
}

void writeRawRow(Surface& surface, int x, int y, std::span<const std::uint32_t> in) {
  std::uint8_t* row = surface.row(y);
  for (std::size_t i = 0; i < in.size(); ++i) writeRaw(row, surface.bitCount(), x + int(i), in[i]);
}

void readRgbRow(const Surface& surface, int x, int y, std::span<std::uint32_t> out) {
  readRawRow(surface, x, y, out);
  const int bits = surface.bitCount();
  if (indexed(bits)) {
    const auto& table = surface.colourTable();
    // An index beyond the table reads as black instead of reading outside the table.
    for (std::uint32_t& v : out) v = v < table.size() ? table[v] & 0xFFFFFF : 0;
  } else if (bits == 16) {
    for (std::uint32_t& v : out) v = rgbFrom555(v);
  }
}

void writeRgbRow(Surface& surface, int x, int y, std::span<const std::uint32_t> in) {
  const int bits = surface.bitCount();
  // Depths above 8 bits, other than 16, store the colour itself, so the raw row is written.
  if (!indexed(bits) && bits != 16) {
    writeRawRow(surface, x, y, in);
    return;
  }
  std::uint8_t* row = surface.row(y);
  // Neighbouring pixels mostly repeat a colour; the search runs once per run.
  std::uint32_t lastRgb = 0;
  // lastRgb starts at black with its value already computed, so a run of black at the start skips
  // the search. At 16 bits, rgbTo555(0) is 0.
  std::uint32_t lastValue = bits == 16 ? 0 : nearestColourIndex(surface.colourTable(), 0);
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != lastRgb) {
      lastRgb = in[i];
      lastValue =
          bits == 16 ? rgbTo555(lastRgb) : nearestColourIndex(surface.colourTable(), lastRgb);
    }
    writeRaw(row, bits, x + int(i), lastValue);
  }
}

}  // namespace morvanta
