/*
 * Clips a blit in destination coordinates. The destination, source and optional overlay rectangles
 * are each limited to their own surface, shifted into destination space and intersected. The
 * result moves the source and overlay positions by the same offset as the destination, so
 * corresponding pixels stay aligned. Null surfaces or an empty intersection give an empty
 * ClippedBlit.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "media/graphics/blits.h"

namespace morvanta {
namespace {

// Half-open interval; 64-bit so that scenario values near the int limits cannot wrap.
struct Interval {
  std::int64_t lo = 0;
  std::int64_t hi = 0;
};

// A size of zero or less extends towards smaller coordinates. Position 10 with size -3 gives [8,
// 11); size 0 gives an empty interval.
Interval spanOf(int position, int size) {
  if (size > 0) return {position, std::int64_t(position) + size};
  return {std::int64_t(position) + size + 1, std::int64_t(position) + 1};
}

// The part of [position, position + size) that lies in [0, extent), moved by `shift`,
// intersected into `into`.
void narrow(Interval& into, int position, int size, int extent, std::int64_t shift) {
  Interval own = spanOf(position, size);
  own.lo = std::max<std::int64_t>(own.lo, 0);
  own.hi = std::min<std::int64_t>(own.hi, extent);
  // The shift is dst minus source position, so source coordinates land in destination space.
  into.lo = std::max(into.lo, own.lo + shift);
  into.hi = std::min(into.hi, own.hi + shift);
}

}  // namespace

ClippedBlit clipBlit(const BlitParams& p) {
  if (p.dst == nullptr || p.src == nullptr) return {};
  // The intervals start unbounded so that the first narrow sets them.
  Interval x{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  Interval y = x;
  narrow(x, p.dstX, p.width, p.dst->width(), 0);
  narrow(y, p.dstY, p.height, p.dst->height(), 0);
  // With dstX 5, srcX -2, width 10 and source width 100, the source part [0, 8) shifts by 7 to [7,
  // 15). Intersected with the destination span [5, 15), this gives [7, 15), and srcX becomes -2 +
  // 2 = 0.
  narrow(x, p.srcX, p.width, p.src->width(), std::int64_t(p.dstX) - p.srcX);
  narrow(y, p.srcY, p.height, p.src->height(), std::int64_t(p.dstY) - p.srcY);
  if (p.overlay != nullptr) {
    narrow(x, p.overlayX, p.width, p.overlay->width(), std::int64_t(p.dstX) - p.overlayX);
    narrow(y, p.overlayY, p.height, p.overlay->height(), std::int64_t(p.dstY) - p.overlayY);
  }
  if (x.hi <= x.lo || y.hi <= y.lo) return {};
  ClippedBlit c;
  c.dstX = int(x.lo);
  c.dstY = int(y.lo);
  c.width = int(x.hi - x.lo);
  c.height = int(y.hi - y.lo);
  c.srcX = int(p.srcX + (x.lo - p.dstX));
  c.srcY = int(p.srcY + (y.lo - p.dstY));
  c.overlayX = int(p.overlayX + (x.lo - p.dstX));
  c.overlayY = int(p.overlayY + (y.lo - p.dstY));
  return c;
}

}  // namespace morvanta
