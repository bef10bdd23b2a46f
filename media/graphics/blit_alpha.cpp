// The primitives that take their opacity from an alpha plane or a key colour.

#include <algorithm>
#include <cstring>

#include "media/graphics/blit_kernels.h"
#include "media/graphics/blit_rows.h"
#include "media/graphics/blits.h"

namespace morvanta {
namespace {

using blit_rows::PlaneRun;
using blit_rows::Rows;

void compositeThroughPlane(const BlitParams& p, const ClippedBlit& c) {
  if (p.plane == nullptr) return;
  blit_rows::forEachRow(p, c, [&](int i, const Rows& r) {
    const PlaneRun run = blit_rows::planeRun(*p.plane, c.overlayX, c.overlayY + i, c.width);
    kernels::alphaPixels(r.d, r.s, r.o, run.alpha, std::size_t(run.count));
    const std::size_t skip = 3 * std::size_t(run.count);
    blit_rows::copySource(r.d + skip, r.s + skip, c.width - run.count);
  });
}

void compositeWithKey(const BlitParams& p, const ClippedBlit& c) {
  const kernels::KeyColour key = kernels::keyFromColourRef(compositeKey(p));
  blit_rows::forEachRow(p, c, [&](int, const Rows& r) {
    kernels::keyedCompositePixels(r.d, r.s, r.o, std::size_t(c.width), key);
  });
}

// The tile rows restart at 0 after the first (height - r0) rows, as the games drew them.
int tileRowOf(int i, int tileHeight, int r0) {
  const int firstRun = tileHeight - r0;
  return i < firstRun ? i : (i - firstRun) % tileHeight;
}

// Opacities of `count` pixels of one tile row from tile column `column` on, repeating
// the tile; columns outside the plane are transparent. Advances `column`.
void tileOpacities(std::uint8_t* out, int count, const PlaneRun& row, int tileWidth, int& column) {
  for (int k = 0; k < count;) {
    const int segment = std::min(count - k, tileWidth - column);
    const int inside = std::clamp(row.count - column, 0, segment);
    if (inside > 0) std::memcpy(out + k, row.alpha + column, std::size_t(inside));
    std::memset(out + k + inside, 0, std::size_t(segment - inside));
    k += segment;
    column += segment;
    if (column == tileWidth) column = 0;
  }
}

}  // namespace

void compositeBlit(BlitContext&, const BlitParams& p) {
  if (!blit_rows::drawable(p, true)) return;
  const ClippedBlit c = clipBlit(p);
  if (c.empty()) return;
  if (compositesThroughPlane(p)) {
    compositeThroughPlane(p, c);
  } else {
    compositeWithKey(p, c);
  }
}

void patternBlendBlit(BlitContext&, const BlitParams& p) {
  if (!blit_rows::drawable(p, true) || p.plane == nullptr) return;
  const ClippedBlit c = clipBlit(p);
  // The tile reads back unsigned, so that it cannot point before the plane.
  const PatternTile tile = patternTile(p);
  if (c.empty() || tile.width == 0 || tile.height == 0) return;
  // The pattern stays anchored to the unclipped source position.
  const int c0 = p.srcX < 0 ? int((-std::int64_t(p.srcX)) % tile.width) : 0;
  const int r0 = p.srcY < 0 ? int((-std::int64_t(p.srcY)) % tile.height) : 0;
  constexpr int kChunk = 512;
  std::uint8_t alpha[kChunk];
  blit_rows::forEachRow(p, c, [&](int i, const Rows& r) {
    const int tileRow = tileRowOf(i, tile.height, r0);
    const PlaneRun row = blit_rows::planeRun(*p.plane, tile.x, tile.y + tileRow, tile.width);
    int column = c0;
    for (int done = 0; done < c.width; done += kChunk) {
      const int count = std::min(kChunk, c.width - done);
      tileOpacities(alpha, count, row, tile.width, column);
      const std::size_t at = 3 * std::size_t(done);
      kernels::alphaPixels(r.d + at, r.s + at, r.o + at, alpha, std::size_t(count));
    }
  });
}

}  // namespace morvanta
