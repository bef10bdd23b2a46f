#pragma once

#include <cstdint>
#include <span>

namespace morvanta {

// A read-only view of a 24-bit picture in the engine's layout: blue-green-red bytes,
// rows padded to 4 bytes, bottom row first.
struct FrameView {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row
  std::span<const std::uint8_t> bytes;

  // Pointer to the first byte of row y counted from the top.
  const std::uint8_t* rowFromTop(int y) const {
    return bytes.data() + static_cast<std::size_t>(height - 1 - y) * stride;
  }
};

}  // namespace morvanta
