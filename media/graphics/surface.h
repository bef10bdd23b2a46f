#pragma once
// An off-screen picture in the layout of a device-independent bitmap: rows padded to 4
// bytes, bottom row first in memory, blue-green-red bytes at 24 bits per pixel. Every
// image, the screen picture and the message window's layers are surfaces.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "media/graphics/zeroed_bytes.h"
#include "platform/frame.h"

namespace morvanta {

// Opacity per pixel, 0 transparent to 255 opaque, bottom row first like the bitmaps.
struct AlphaPlane {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> opacity;  // width * height bytes, no row padding

  // A transparent plane; empty for sizes of 0 or less.
  static AlphaPlane blank(int width, int height);

  // False for a plane whose bytes do not cover its size (only damaged data makes one);
  // the blits then treat every position as transparent.
  bool complete() const {
    return width > 0 && height > 0 && opacity.size() >= std::size_t(width) * std::size_t(height);
  }

  std::uint8_t* rowFromTop(int y) {
    return opacity.data() + std::size_t(height - 1 - y) * std::size_t(width);
  }
  const std::uint8_t* rowFromTop(int y) const {
    return opacity.data() + std::size_t(height - 1 - y) * std::size_t(width);
  }
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { create(width, height); }

  // Releases any previous content and makes a zero-filled picture. Bit counts 1, 4, 8,
  // 16, 24 and 32; a colour table (0x00RRGGBB entries) is kept for counts up to 8.
  // False, leaving the surface empty, for sizes or counts it cannot hold.
  bool create(int width, int height, int bitCount = 24,
              std::span<const std::uint32_t> colourTable = {});
  void release();
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Fills the whole picture with a 0x00BBGGRR colour, converted to the surface's depth.
  void fill(std::uint32_t colour);

  int width() const { return width_; }
  int height() const { return height_; }
  int bitCount() const { return bitCount_; }
  int pitch() const { return pitch_; }
  ZeroedBytes& pixels() { return pixels_; }
  const ZeroedBytes& pixels() const { return pixels_; }
  std::vector<std::uint32_t>& colourTable() { return colourTable_; }
  const std::vector<std::uint32_t>& colourTable() const { return colourTable_; }
  std::optional<AlphaPlane>& alpha() { return alpha_; }
  const std::optional<AlphaPlane>& alpha() const { return alpha_; }

  // Image row y counted from the top.
  std::uint8_t* row(int y) {
    return pixels_.data() + std::size_t(height_ - 1 - y) * std::size_t(pitch_);
  }
  const std::uint8_t* row(int y) const {
    return pixels_.data() + std::size_t(height_ - 1 - y) * std::size_t(pitch_);
  }

  // The 24-bit picture for the window or a screenshot.
  FrameView view() const { return {width_, height_, pitch_, pixels_}; }

  // The largest side a surface may have; larger requests come only from damaged files.
  static constexpr int kMaxSide = 16384;

 private:
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 24;
  int pitch_ = 0;
  ZeroedBytes pixels_;
  std::vector<std::uint32_t> colourTable_;
  std::optional<AlphaPlane> alpha_;
};

// Makes `copy` a deep copy of `source`: size, bit count, colour table, pixel bytes and
// alpha plane. An empty source leaves `copy` empty. False when the copy cannot be made.
bool copySurface(Surface& copy, const Surface& source);

// Gives the surface another bit count, converting the picture as the bit-block copy
// does and keeping the alpha plane. Nothing when the count already matches; false, with
// the surface unchanged, when the new picture cannot be made.
bool convertSurfaceDepth(Surface& surface, int bitCount,
                         std::span<const std::uint32_t> colourTable = {});

// Fills the rectangle, clipped to the surface, with a 0x00BBGGRR colour (red in the low
// byte). A width or height of 0 or less fills nothing.
void fillSurfaceRect(Surface& surface, int x, int y, int width, int height, std::uint32_t colour);

}  // namespace morvanta
