#pragma once
// A picture the headless backend owns, in the engine's own layout (see FrameView): what its
// window shows, and the screenshot made from it.

#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "platform/geometry.h"

namespace morvanta {

class HeadlessPicture {
 public:
  HeadlessPicture() = default;
  // A black picture; empty for sizes of 0 or less.
  explicit HeadlessPicture(Size size);

  Size size() const { return size_; }
  bool empty() const { return size_.width <= 0 || size_.height <= 0; }
  FrameView view() const { return {size_.width, size_.height, stride_, bytes_}; }
  // Row y counted from the top, for drawing over the picture.
  std::uint8_t* rowFromTop(int y) {
    return bytes_.data() + std::size_t(size_.height - 1 - y) * std::size_t(stride_);
  }

  // A resized window keeps its top-left part until the next picture comes; the rest is black.
  void resize(Size size);

  // Copies the rectangle `area` of `frame` to the same place, cut to both pictures and to
  // the bytes the frame really holds. Returns the rectangle copied (empty: nothing).
  Rect copyFrom(const FrameView& frame, Rect area);

  // The pixel at (x, y), y counted from the top, as 0xRRGGBB.
  std::uint32_t rgbAt(int x, int y) const;

 private:
  Size size_;
  int stride_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace morvanta
