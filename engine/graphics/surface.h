#pragma once
// An off-screen picture in the layout of a device-independent bitmap: rows padded to 4
// bytes, bottom row first in memory, blue-green-red bytes at 24 bits per pixel. Every
// image, the screen picture and the message window's layers are surfaces.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/frame.h"

namespace morvanta {

// Opacity per pixel, 0 transparent to 255 opaque, bottom row first like the bitmaps.
struct AlphaPlane {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> opacity;  // width * height bytes, no row padding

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

  // Fills the whole 24-bit picture with a 0x00BBGGRR colour.
  void fill(std::uint32_t colour);

  int width() const { return width_; }
  int height() const { return height_; }
  int bitCount() const { return bitCount_; }
  int pitch() const { return pitch_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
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
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint32_t> colourTable_;
  std::optional<AlphaPlane> alpha_;
};

}  // namespace morvanta
