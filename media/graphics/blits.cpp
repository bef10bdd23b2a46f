/*
 * Implements the brightness, blend and invert blits over 24-bit rows. Each one checks the depths
 * with drawable, clips with clipBlit, and then hands every clipped row to a byte or pixel kernel
 * through forEachRow. blendBlit dispatches on the mode word to the plain, keyed or alpha-modulated
 * row loops.
 */
#include "media/graphics/blits.h"

#include "media/graphics/blit_kernels.h"
#include "media/graphics/blit_rows.h"

namespace morvanta {

using blit_rows::drawable;
using blit_rows::forEachRow;
using blit_rows::Rows;

void brightnessBlit(BlitContext&, const BlitParams& p) {
  if (!drawable(p, false)) return;
  const ClippedBlit c = clipBlit(p);
  std::uint8_t level = blitLevel(p);
  // With kComplementLevel set, a level of 32 becomes 96.
  if (brightnessBits(p) & kComplementLevel) level = std::uint8_t(128 - level);
  const bool white = (brightnessBits(p) & kTowardsWhite) != 0;
  const std::size_t bytes = 3 * std::size_t(c.width);
  forEachRow(p, c, [&](int, const Rows& r) {
    if (white) {
      kernels::brightenBytes(r.d, r.s, bytes, level);
    } else {
      kernels::darkenBytes(r.d, r.s, bytes, level);
    }
  });
}

namespace {

void blendRows(const BlitParams& p, const ClippedBlit& c) {
  const std::uint8_t level = blitLevel(p);
  const std::size_t bytes = 3 * std::size_t(c.width);
  forEachRow(p, c, [&](int, const Rows& r) { kernels::blendBytes(r.d, r.s, r.o, bytes, level); });
}

void keyedBlendRows(const BlitParams& p, const ClippedBlit& c) {
  const std::uint8_t level = blitLevel(p);
  const kernels::KeyColour key = kernels::keyFromColourRef(blendKey(p));
  forEachRow(p, c, [&](int, const Rows& r) {
    kernels::keyedBlendPixels(r.d, r.s, r.o, std::size_t(c.width), level, key);
  });
}

void alphaModulatedRows(const BlitParams& p, const ClippedBlit& c) {
  // Without a plane, the alpha-modulated blend draws nothing.
  if (p.plane == nullptr) return;
  const std::uint8_t level = blitLevel(p);
  forEachRow(p, c, [&](int i, const Rows& r) {
    // The plane is addressed in overlay coordinates. Pixels past its run count as opacity 0 and
    // take the source unchanged.
    const auto run = blit_rows::planeRun(*p.plane, c.overlayX, c.overlayY + i, c.width);
    kernels::alphaLevelPixels(r.d, r.s, r.o, run.alpha, std::size_t(run.count), level);
    const std::size_t skip = 3 * std::size_t(run.count);
    blit_rows::copySource(r.d + skip, r.s + skip, c.width - run.count);
  });
}

}  // namespace

void blendBlit(BlitContext&, const BlitParams& p) {
  if (!drawable(p, true)) return;
  const ClippedBlit c = clipBlit(p);
  if (c.empty()) return;
  switch (blendMode(p)) {
    case kPlainBlend:
      blendRows(p, c);
      return;
    case kKeyedBlend:
      keyedBlendRows(p, c);
      return;
    case kAlphaModulatedBlend:
      alphaModulatedRows(p, c);
      return;
    // A mode word outside BlendMode draws nothing.
    default:
      return;
  }
}

void invertBlit(BlitContext&, const BlitParams& p) {
  if (!drawable(p, false)) return;
  const ClippedBlit c = clipBlit(p);
  const std::size_t bytes = 3 * std::size_t(c.width);
  forEachRow(p, c, [&](int, const Rows& r) { kernels::invertBytes(r.d, r.s, bytes); });
}

}  // namespace morvanta
