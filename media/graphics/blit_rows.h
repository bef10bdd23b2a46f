#pragma once
// Row addressing shared by the primitives: the 24-bit rows of a clipped blit and the
// opacity of an alpha plane along them.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "media/graphics/blits.h"

namespace morvanta::blit_rows {

inline bool is24(const Surface* surface) {
  return surface != nullptr && surface->bitCount() == 24;
}

// The arithmetic primitives address three bytes per pixel; other depths would take
// them outside the rows.
inline bool drawable(const BlitParams& p, bool needsOverlay) {
  return is24(p.dst) && is24(p.src) &&
         (needsOverlay ? is24(p.overlay) : (p.overlay == nullptr || is24(p.overlay)));
}

struct Rows {
  std::uint8_t* d;
  const std::uint8_t* s;
  const std::uint8_t* o;  // null without an overlay
};

// Row i of the clipped rectangle (from its top), at its left column.
inline Rows rowsAt(const BlitParams& p, const ClippedBlit& c, int i) {
  Rows r;
  r.d = p.dst->row(c.dstY + i) + 3 * std::size_t(c.dstX);
  r.s = p.src->row(c.srcY + i) + 3 * std::size_t(c.srcX);
  r.o =
      p.overlay == nullptr ? nullptr : p.overlay->row(c.overlayY + i) + 3 * std::size_t(c.overlayX);
  return r;
}

// Calls f(i, rows) for every row i of the clipped rectangle. The rows are walked in
// memory order, bottom row first, which the processors' prefetchers follow about twice
// as fast as the reverse; only when the destination shares memory with a source at
// another position, where the order decides the result, are they walked from the top.
template <class F>
void forEachRow(const BlitParams& p, const ClippedBlit& c, F&& f) {
  const auto moved = [&](const Surface* from, int x, int y) {
    return from == p.dst && (x != c.dstX || y != c.dstY);
  };
  if (moved(p.src, c.srcX, c.srcY) || moved(p.overlay, c.overlayX, c.overlayY)) {
    for (int i = 0; i < c.height; ++i) f(i, rowsAt(p, c, i));
  } else {
    for (int i = c.height - 1; i >= 0; --i) f(i, rowsAt(p, c, i));
  }
}

// The part of a row of `width` pixels from (x, y) that lies inside the plane: it
// always starts at the row's first pixel, since x is not negative. Outside the plane
// the opacity counts as 0.
struct PlaneRun {
  const std::uint8_t* alpha = nullptr;
  int count = 0;
};

inline PlaneRun planeRun(const AlphaPlane& plane, int x, int y, int width) {
  if (!plane.complete() || y < 0 || y >= plane.height || x >= plane.width) return {};
  return {plane.rowFromTop(y) + x, std::min(width, plane.width - x)};
}

// Pixels that show the source unchanged.
inline void copySource(std::uint8_t* d, const std::uint8_t* s, int pixels) {
  if (pixels > 0 && d != s) std::memmove(d, s, 3 * std::size_t(pixels));
}

}  // namespace morvanta::blit_rows
