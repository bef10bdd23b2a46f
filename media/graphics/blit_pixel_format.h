#pragma once
// Pixels of every bit count as colours, for the copies and fills that convert between
// depths. Colours here are 0x00RRGGBB, the order of the colour table entries.

#include <cstdint>
#include <span>

#include "media/graphics/surface.h"

namespace morvanta {

// 0x00BBGGRR (red in the low byte, the order of colour operands) to 0x00RRGGBB.
constexpr std::uint32_t colourRefToRgb(std::uint32_t colourRef) {
  return ((colourRef & 0xFF) << 16) | (colourRef & 0xFF00) | ((colourRef >> 16) & 0xFF);
}

// The table entry closest to the colour (squared distance over red, green and blue);
// the first of equally close entries. 0 for an empty table.
std::uint32_t nearestColourIndex(std::span<const std::uint32_t> table, std::uint32_t rgb);

// Pixels [x, x + out.size()) of image row y (from the top) as colours. The caller keeps
// the span inside the surface.
void readRgbRow(const Surface& surface, int x, int y, std::span<std::uint32_t> out);
void writeRgbRow(Surface& surface, int x, int y, std::span<const std::uint32_t> in);

// The raw values of pixels [x, x + out.size()) of row y: palette indices at 1, 4 and 8
// bits, the 16-bit words, and colours at 24 and 32 bits.
void readRawRow(const Surface& surface, int x, int y, std::span<std::uint32_t> out);
void writeRawRow(Surface& surface, int x, int y, std::span<const std::uint32_t> in);

}  // namespace morvanta
