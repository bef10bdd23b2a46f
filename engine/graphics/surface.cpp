#include "engine/graphics/surface.h"

#include <algorithm>

namespace morvanta {

void Surface::create(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  stride_ = (width_ * 3 + 3) & ~3;
  bytes_.assign(std::size_t(stride_) * std::size_t(height_), 0);
}

void Surface::fill(std::uint32_t colour) {
  const std::uint8_t bgr[3] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                               std::uint8_t(colour)};
  if (height_ == 0) return;
  // One row by pixels, the others as copies of it.
  std::uint8_t* first = bytes_.data();
  for (int x = 0; x < width_; ++x) std::copy(bgr, bgr + 3, first + x * 3);
  for (int y = 1; y < height_; ++y) {
    std::copy(first, first + stride_, first + std::size_t(y) * std::size_t(stride_));
  }
}

}  // namespace morvanta
