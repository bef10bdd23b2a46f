/*
 * Implements surface storage and the helpers that copy, convert and fill surfaces. create() sets
 * size, depth, pitch, zeroed pixel bytes and colour table together, and release() resets them, so
 * other routines can rely on those fields agreeing. copySurface and convertSurfaceDepth both build
 * the target through create() before moving pixels in. Fills take a 0x00BBGGRR colour, clip the
 * rectangle and convert the colour once. They then write 24-bit bytes directly or hand whole rows
 * to writeRgbRow for other depths.
 */
#include "media/graphics/surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/graphics/blit_copy.h"
#include "media/graphics/blit_pixel_format.h"

namespace morvanta {
namespace {

std::size_t colourTableSize(int bitCount) {
  // Only indexed depths have a palette: 2 entries for 1 bit, 16 for 4 and 256 for 8.
  return bitCount <= 8 ? std::size_t(1) << bitCount : 0;
}

bool supportedBitCount(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

// 24-bit fills write the first row pixel by pixel and copy it to the others.
void fill24(Surface& surface, int left, int top, int width, int height, std::uint32_t rgb) {
  // The low byte of rgb goes first, matching the blue-green-red byte order. For example,
  // 0x00112233 is stored as 33 22 11.
  const std::uint8_t bgr[3] = {std::uint8_t(rgb), std::uint8_t(rgb >> 8), std::uint8_t(rgb >> 16)};
  std::uint8_t* first = surface.row(top) + 3 * std::size_t(left);
  for (int x = 0; x < width; ++x) std::memcpy(first + 3 * x, bgr, 3);
  for (int y = 1; y < height; ++y) {
    // Later rows copy the finished first row rather than repeating the per-pixel loop.
    std::memcpy(surface.row(top + y) + 3 * std::size_t(left), first, 3 * std::size_t(width));
  }
}

}  // namespace

AlphaPlane AlphaPlane::blank(int width, int height) {
  AlphaPlane plane;
  if (width <= 0 || height <= 0) return plane;
  plane.width = width;
  plane.height = height;
  plane.opacity.assign(std::size_t(width) * std::size_t(height), 0);
  return plane;
}

bool Surface::create(int width, int height, int bitCount,
                     std::span<const std::uint32_t> colourTable) {
  // Releasing comes before validation, so a refused request also drops the old picture and its
  // alpha plane.
  release();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      !supportedBitCount(bitCount)) {
    return false;
  }
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  // Rows round up to whole 32-bit words. For example, width 3 at 24 bits is 72 bits, and (72 + 31)
  // / 32 = 3 words, a pitch of 12 bytes.
  pitch_ = int(((std::int64_t(width) * bitCount + 31) / 32) * 4);
  pixels_ = ZeroedBytes(std::size_t(pitch_) * std::size_t(height_));
  // The table is zeroed to full size, then filled from as many given entries as fit. Extra entries
  // are dropped and missing ones stay 0.
  colourTable_.assign(colourTableSize(bitCount), 0);
  std::copy_n(colourTable.begin(), std::min(colourTable.size(), colourTable_.size()),
              colourTable_.begin());
  return true;
}

void Surface::release() {
  width_ = height_ = pitch_ = 0;
  bitCount_ = 24;
  pixels_.clear();
  pixels_.shrink_to_fit();
  colourTable_.clear();
  alpha_.reset();
}

void Surface::fill(std::uint32_t colour) {
  fillSurfaceRect(*this, 0, 0, width_, height_, colour);
}

bool copySurface(Surface& copy, const Surface& source) {
  // Copying onto itself would release the source inside create(), so it returns at once.
  if (&copy == &source) return true;
  if (source.empty()) {
    copy.release();
    return true;
  }
  if (!copy.create(source.width(), source.height(), source.bitCount(), source.colourTable())) {
    return false;
  }
  // Size and depth match, so the pitch matches too, and the source bytes can replace the zeroed
  // ones whole.
  copy.pixels() = source.pixels();
  copy.alpha() = source.alpha();
  return true;
}

bool convertSurfaceDepth(Surface& surface, int bitCount,
                         std::span<const std::uint32_t> colourTable) {
  if (surface.bitCount() == bitCount) return true;
  // The new picture is built aside and moved in only after create() succeeds, which is what leaves
  // the surface unchanged on failure.
  Surface converted;
  if (!converted.create(surface.width(), surface.height(), bitCount, colourTable)) return false;
  blockCopy(converted, 0, 0, surface.width(), surface.height(), surface, 0, 0);
  converted.alpha() = std::move(surface.alpha());
  surface = std::move(converted);
  return true;
}

void fillSurfaceRect(Surface& surface, int x, int y, int width, int height, std::uint32_t colour) {
  if (width <= 0 || height <= 0) return;
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  // Ends are computed in 64 bits so x + width cannot overflow. For example, x = -5 and width 20 on
  // a 10-wide surface gives left 0 and right 10.
  const int right = int(std::min<std::int64_t>(std::int64_t(x) + width, surface.width()));
  const int bottom = int(std::min<std::int64_t>(std::int64_t(y) + height, surface.height()));
  // This also catches rectangles wholly off the surface. For example, x = 50 on a 10-wide surface
  // gives right 10, which is not past left 50.
  if (right <= left || bottom <= top) return;
  const std::uint32_t rgb = colourRefToRgb(colour);
  if (surface.bitCount() == 24) {
    fill24(surface, left, top, right - left, bottom - top, rgb);
    return;
  }
  // One row of identical colour values is built once and passed to writeRgbRow for every row.
  const std::vector<std::uint32_t> line(std::size_t(right - left), rgb);
  for (int row = top; row < bottom; ++row) writeRgbRow(surface, left, row, line);
}

}  // namespace morvanta
