#pragma once
// A picture in the layout all pixel arithmetic works on: 24-bit blue-green-red, rows
// padded to 4 bytes, bottom row first.

#include <cstdint>
#include <vector>

#include "platform/frame.h"

namespace morvanta {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { create(width, height); }

  void create(int width, int height);
  void fill(std::uint32_t colour);  // 0x00BBGGRR

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  FrameView view() const { return {width_, height_, stride_, bytes_}; }

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace morvanta
