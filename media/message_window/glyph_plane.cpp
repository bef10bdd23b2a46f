/*
 * Converts a glyph's coverage levels, 0-64, into 0-255 opacities in an AlphaPlane. The levels are
 * either copied one to one or averaged in 2x2 blocks from a glyph rendered at double size. Both
 * paths size the plane and write it row by row through rowFromTop, and glyphPlaneOrigin places the
 * result with the origin halved the same way.
 */
#include "media/message_window/glyph_plane.h"

#include <cstddef>
#include <cstdint>

namespace morvanta {
namespace {

std::uint8_t opacityOf(int level) {
  // A level of 64 gives 255, and 32 gives 127.
  return std::uint8_t(level * 255 / 64);
}

void copyLevels(const Glyph& g, AlphaPlane& plane) {
  plane.width = g.width;
  plane.height = g.height;
  // The plane is sized to the glyph, with one opacity per coverage level.
  plane.opacity.resize(std::size_t(g.width) * std::size_t(g.height));
  for (int y = 0; y < g.height; ++y) {
    const std::uint8_t* in = g.levels.data() + std::size_t(y) * std::size_t(g.width);
    std::uint8_t* out = plane.rowFromTop(y);
    for (int x = 0; x < g.width; ++x) out[x] = opacityOf(in[x]);
  }
}

// One plane row from bitmap rows 2r and 2r + 1 (or 2r alone on the last plane row).
void halveRow(const Glyph& g, int r, bool lastRow, std::uint8_t* out) {
  const int w = g.width;
  // An odd width rounds up, so the last column averages one pixel column.
  const int columns = (w + 1) / 2;
  const std::uint8_t* a = g.levels.data() + std::size_t(2 * r) * std::size_t(w);
  const std::uint8_t* b = lastRow ? nullptr : a + w;
  for (int c = 0; c < columns; ++c) {
    const int x = 2 * c;
    const bool single = x + 1 >= w;  // the last column of an odd width
    int value;
    if (b) {
      // For example, the levels 64, 64, 0, 0 average to 32, which gives an opacity of 127.
      value = single ? (a[x] + b[x]) / 2 : (a[x] + a[x + 1] + b[x] + b[x + 1]) / 4;
    } else {
      value = single ? a[x] : (a[x] + a[x + 1]) / 2;
    }
    out[c] = opacityOf(value);
  }
}

void halveLevels(const Glyph& g, AlphaPlane& plane) {
  plane.width = (g.width + 1) / 2;
  // For example, a 5x7 glyph halves to a 3x4 plane.
  plane.height = (g.height + 1) / 2;
  plane.opacity.resize(std::size_t(plane.width) * std::size_t(plane.height));
  for (int r = 0; r < plane.height; ++r) halveRow(g, r, r == plane.height - 1, plane.rowFromTop(r));
}

// Half of c, rounded up for c >= 0 (an arithmetic shift plus the signed remainder).
int halfRoundedUp(int c) {
  // For example, 7 gives 3 + 1 = 4, and 6 gives 3.
  return (c >> 1) + (c % 2);
}

}  // namespace

Point renderGlyphPlane(const Glyph& glyph, int descent, bool halved, AlphaPlane& plane) {
  const bool blank = glyph.width <= 0 || glyph.height <= 0 ||
                     glyph.levels.size() < std::size_t(glyph.width) * std::size_t(glyph.height);
  if (blank) {
    plane.width = plane.height = 0;
    plane.opacity.clear();
  } else if (halved) {
    halveLevels(glyph, plane);
  } else {
    copyLevels(glyph, plane);
  }
  return glyphPlaneOrigin(glyph, descent, halved);
}

Point glyphPlaneOrigin(const Glyph& glyph, int descent, bool halved) {
  if (!halved) return {glyph.originX, glyph.originY + descent};
  // x is halved by an arithmetic shift (9 gives 4), and y is rounded up (7 gives 4).
  return {glyph.originX >> 1, halfRoundedUp(glyph.originY + descent)};
}

}  // namespace morvanta
