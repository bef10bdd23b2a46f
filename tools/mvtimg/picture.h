#pragma once
// The tool's neutral picture: top row first, four bytes per pixel in red, green, blue,
// alpha order, and whether the alpha means anything. Conversions to and from the
// engine's surfaces and planes.

#include <cstdint>
#include <optional>
#include <vector>

#include "media/graphics/surface.h"

namespace morvanta::mvtimg {

struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  std::uint8_t* pixel(int x, int y) { return rgba.data() + (std::size_t(y) * width + x) * 4; }
  const std::uint8_t* pixel(int x, int y) const {
    return rgba.data() + (std::size_t(y) * width + x) * 4;
  }
};

// Any decoded surface (every bit count) with its alpha plane if it has one. A 32-bit
// surface whose fourth bytes are not all zero has alpha in them.
std::optional<Picture> pictureFromSurface(const Surface& surface);

// Opacities as a grey picture.
Picture pictureFromAlphaPlane(const AlphaPlane& plane);

// The colours as a 24-bit surface, without alpha.
std::optional<Surface> surfaceFromPicture(const Picture& picture);

// The alpha channel as a plane; the blue channel when the picture has no alpha.
AlphaPlane alphaPlaneFromPicture(const Picture& picture);

}  // namespace morvanta::mvtimg
