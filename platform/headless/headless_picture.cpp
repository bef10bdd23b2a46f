/*
 * Holds a black-filled 24-bit picture in the engine's bottom-up, 4-byte-padded layout and copies
 * rectangles of engine frames into it, cut to both pictures; resize builds a new picture and
 * copies the old top-left part into it.
 */
#include "platform/headless/headless_picture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace morvanta {
namespace {

// Rows of 24-bit pixels padded to 4 bytes, as the engine's surfaces have them.
int strideFor(int width) {
  // Rounds the bytes per row up to a multiple of 4: width 5 gives 15 bytes, rounded up to 16.
  return (width * 3 + 3) & ~3;
}

bool holdsItsPicture(const FrameView& frame) {
  // Frames too small for stride times height are turned away, so the row copies below never read
  // past their bytes.
  if (frame.width <= 0 || frame.height <= 0 || frame.stride < frame.width * 3) return false;
  return frame.bytes.size() >= std::size_t(frame.stride) * std::size_t(frame.height);
}

}  // namespace

HeadlessPicture::HeadlessPicture(Size size) {
  if (size.width <= 0 || size.height <= 0) return;
  size_ = size;
  stride_ = strideFor(size.width);
  bytes_.assign(std::size_t(stride_) * std::size_t(size.height), 0);
}

void HeadlessPicture::resize(Size size) {
  if (size == size_) return;
  HeadlessPicture resized(size);
  if (!empty()) resized.copyFrom(view(), {0, 0, size_.width, size_.height});
  *this = std::move(resized);
}

Rect HeadlessPicture::copyFrom(const FrameView& frame, Rect area) {
  if (empty() || !holdsItsPicture(frame)) return {};
  // The same rectangle is read from the frame and written here, so it is cut to both sizes and to
  // no less than 0.
  const Rect cut{std::max(area.left, 0), std::max(area.top, 0),
                 std::min({area.right, frame.width, size_.width}),
                 std::min({area.bottom, frame.height, size_.height})};
  if (cut.empty()) return {};
  const std::size_t offset = std::size_t(cut.left) * 3;
  const std::size_t length = std::size_t(cut.width()) * 3;
  for (int y = cut.top; y < cut.bottom; ++y) {
    std::memcpy(rowFromTop(y) + offset, frame.rowFromTop(y) + offset, length);
  }
  return cut;
}

std::uint32_t HeadlessPicture::rgbAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return 0;
  const std::uint8_t* p = view().rowFromTop(y) + std::size_t(x) * 3;
  return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

}  // namespace morvanta
