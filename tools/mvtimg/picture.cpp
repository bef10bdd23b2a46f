/*
 * Converts between the tool's Picture and the engine's Surface and AlphaPlane. Surface rows hold
 * colour in blue, green, red byte order, so the colour conversions swap the first and third bytes,
 * while alpha travels separately as a plane.
 */
#include "tools/mvtimg/picture.h"

namespace morvanta::mvtimg {
namespace {

// A 32-bit bitmap's fourth bytes as opacities; nothing when they are all zero, as in
// plain 32-bit colour bitmaps.
std::optional<AlphaPlane> fourthBytes(const Surface& s) {
  // Only 32-bit surfaces have a fourth byte per pixel.
  if (s.bitCount() != 32) return std::nullopt;
  AlphaPlane plane{s.width(), s.height(), {}};
  plane.opacity.resize(std::size_t(s.width()) * std::size_t(s.height()));
  bool any = false;
  for (int y = 0; y < s.height(); ++y) {
    const std::uint8_t* row = s.row(y);
    std::uint8_t* out = plane.rowFromTop(y);
    for (int x = 0; x < s.width(); ++x) {
      out[x] = row[4 * x + 3];
      // A fourth byte that is zero everywhere means no alpha; a single nonzero byte keeps the
      // whole plane, its zeros included.
      any = any || out[x] != 0;
    }
  }
  if (!any) return std::nullopt;
  return plane;
}

}  // namespace

std::optional<Picture> pictureFromSurface(const Surface& surface) {
  // A plane the surface carries takes precedence; the fourth bytes are tried only when there is
  // none.
  const std::optional<AlphaPlane> alpha = surface.alpha() ? surface.alpha() : fourthBytes(surface);
  Surface colour;
  // Working on a 24-bit copy gives every bit count the same three-byte rows and leaves the
  // caller's surface as it was.
  if (!copySurface(colour, surface) || !convertSurfaceDepth(colour, 24)) return std::nullopt;
  Picture out;
  out.width = colour.width();
  out.height = colour.height();
  out.hasAlpha = alpha.has_value();
  out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* row = colour.row(y);
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.pixel(x, y);
      p[0] = row[3 * x + 2];
      p[1] = row[3 * x + 1];
      p[2] = row[3 * x];
      // Without alpha, every pixel is fully opaque (255).
      p[3] = alpha ? alpha->rowFromTop(y)[x] : 255;
    }
  }
  return out;
}

Picture pictureFromAlphaPlane(const AlphaPlane& plane) {
  Picture out;
  out.width = plane.width;
  out.height = plane.height;
  out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* row = plane.rowFromTop(y);
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.pixel(x, y);
      p[0] = p[1] = p[2] = row[x];
      // The grey picture is opaque and hasAlpha stays false, so the opacities show only as
      // brightness.
      p[3] = 255;
    }
  }
  return out;
}

std::optional<Surface> surfaceFromPicture(const Picture& picture) {
  Surface surface;
  if (!surface.create(picture.width, picture.height, 24)) return std::nullopt;
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* row = surface.row(y);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.pixel(x, y);
      row[3 * x] = p[2];
      row[3 * x + 1] = p[1];
      row[3 * x + 2] = p[0];
    }
  }
  return surface;
}

AlphaPlane alphaPlaneFromPicture(const Picture& picture) {
  AlphaPlane plane;
  plane.width = picture.width;
  plane.height = picture.height;
  plane.opacity.resize(std::size_t(plane.width) * std::size_t(plane.height));
  // In RGBA order, channel 3 is alpha and channel 2 is blue.
  const int channel = picture.hasAlpha ? 3 : 2;
  for (int y = 0; y < plane.height; ++y) {
    std::uint8_t* row = plane.rowFromTop(y);
    for (int x = 0; x < plane.width; ++x) row[x] = picture.pixel(x, y)[channel];
  }
  return plane;
}

}  // namespace morvanta::mvtimg
