/*
 * Owns one bitmap: its padded pixel rows, a colour table for 8 or fewer bits per pixel, and an
 * alpha member that release resets. create always releases first, so a failed create leaves an
 * empty surface, and fill then paints only 24-bit surfaces.
 */
#include "engine/graphics/surface.h"

#include <algorithm>

namespace morvanta {
namespace {

std::size_t colourTableSize(int bitCount) {
  return bitCount <= 8 ? std::size_t(1) << bitCount : 0;
}

bool supportedBitCount(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

}  // namespace

bool Surface::create(int width, int height, int bitCount,
                     std::span<const std::uint32_t> colourTable) {
  release();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      !supportedBitCount(bitCount)) {
    return false;
  }
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits needs 9 bytes and gets a pitch of
  // 12.
  pitch_ = int(((std::int64_t(width) * bitCount + 31) / 32) * 4);
  pixels_.assign(std::size_t(pitch_) * std::size_t(height_), 0);
  colourTable_.assign(colourTableSize(bitCount), 0);
  // A shorter table leaves the remaining entries 0, extra entries are ignored, and formats above 8
  // bits have no table.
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
  // The colour's bits 16-23 go to each pixel's first byte, then bits 8-15, then bits 0-7.
  if (empty() || bitCount_ != 24) return;
  const std::uint8_t bgr[3] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                               std::uint8_t(colour)};
  // One row by pixels, the others as copies of it.
  std::uint8_t* first = pixels_.data();
  for (int x = 0; x < width_; ++x) std::copy(bgr, bgr + 3, first + x * 3);
  for (int y = 1; y < height_; ++y) {
    std::copy(first, first + pitch_, first + std::size_t(y) * std::size_t(pitch_));
  }
}

}  // namespace morvanta
