/*
 * Draws single steps of the stepped transitions. The sawtooth copies one line of each active
 * 16-line stripe, the blinds copy the revealed lines of every 16-line cell from the overlay, and
 * the dissolve copies a share of pixels in a generator-made order. The state between steps lives
 * in the blit's parameter words, set and read through the header's accessors. The dissolve's order
 * is kept in the context, and it is built only on a step with no steps done yet, which makes that
 * step the one that must come first. Each step clips with clipBlit and then copies lines with
 * blockCopy, or 3-byte pixels with memcpy.
 */
#include "media/graphics/transition_steps.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "media/graphics/blit_copy.h"
#include "media/graphics/blit_rows.h"
#include "media/graphics/blits.h"

namespace morvanta {
namespace {

// This is both the width of a sawtooth stripe in lines and the number of steps it takes to fill.
constexpr int kStripe = 16;

// One line of the clipped rectangle at `offset` along the direction of travel.
void copyLine(BlitParams& p, const ClippedBlit& c, bool column, int offset, const Surface& from,
              int fromX, int fromY) {
  if (column) {
    // A column spans the clipped height at x offset `offset` in both the destination and the
    // source.
    blockCopy(*p.dst, c.dstX + offset, c.dstY, 1, c.height, from, fromX + offset, fromY);
  } else {
    blockCopy(*p.dst, c.dstX, c.dstY + offset, c.width, 1, from, fromX, fromY + offset);
  }
}

// `count` lines from `offset` on, as one block.
void copyLines(BlitParams& p, const ClippedBlit& c, bool columns, int offset, int count,
               const Surface& from, int fromX, int fromY) {
  if (columns) {
    blockCopy(*p.dst, c.dstX + offset, c.dstY, count, c.height, from, fromX + offset, fromY);
  } else {
    blockCopy(*p.dst, c.dstX, c.dstY + offset, c.width, count, from, fromX, fromY + offset);
  }
}

}  // namespace

void sawtoothWipeStep(BlitContext&, BlitParams& p) {
  const int step = sawtoothStep(p);
  const int direction = sawtoothDirection(p);
  const ClippedBlit c = clipBlit(p);
  // Step 0 and unknown directions draw nothing.
  if (c.empty() || step <= 0 || direction < 0 || direction > 3) return;
  const bool columns = direction < 2;
  const bool fromFarEdge = direction == 1 || direction == 3;
  const int extent = columns ? c.width : c.height;
  // This is the number of stripes rounded up, so a partial last stripe counts.
  const int stripes = (extent + kStripe - 1) / kStripe;
  const int first = std::max(0, step - kStripe);
  // Stripe k is active from step k + 1 to step k + 16, filling its line step - 1 - k.
  const int last = std::min(step - 1, stripes - 1);
  for (int k = first; k <= last; ++k) {
    const int distance = kStripe * k + (step - 1 - k);
    // A partial last stripe skips lines past the extent.
    if (distance >= extent) continue;
    // The right and bottom directions mirror the distance from the far edge.
    const int offset = fromFarEdge ? extent - 1 - distance : distance;
    copyLine(p, c, columns, offset, *p.src, c.srcX, c.srcY);
  }
}

void blindsStep(BlitContext&, BlitParams& p) {
  const ClippedBlit c = clipBlit(p);
  if (c.empty()) return;
  // The reveal is capped at one cell.
  const int reveal = std::min<int>(blindsReveal(p), kBlindsCell);
  if (reveal <= 0) {
    blockCopy(*p.dst, c.dstX, c.dstY, c.width, c.height, *p.src, c.srcX, c.srcY);
    return;
  }
  if (p.overlay == nullptr) return;
  const std::int32_t edge = blindsEdge(p);
  // An unknown edge draws nothing.
  if (edge != kEdgeLeft && edge != kEdgeRight && edge != kEdgeTop && edge != kEdgeBottom) return;
  const bool columns = edge == kEdgeLeft || edge == kEdgeRight;
  const bool nearSide = edge == kEdgeLeft || edge == kEdgeTop;
  const int extent = columns ? c.width : c.height;
  // A last cell cut off by the rectangle counts as a full cell, clipped.
  for (int cell = 0; cell < extent; cell += kBlindsCell) {
    const int from = nearSide ? cell : cell + kBlindsCell - reveal;
    // For example, with an extent of 40, the cell at 32 and a near-side reveal of 12, the range is
    // 32..40, so 8 lines.
    const int to = std::min(from + reveal, extent);
    if (to > from) copyLines(p, c, columns, from, to - from, *p.overlay, c.overlayX, c.overlayY);
  }
}

void buildDissolveOrder(std::vector<std::uint32_t>& order, std::uint32_t n, CrtRandom& random) {
  order.resize(n);
  // The order starts as the identity. Each round then swaps a drawn slot into the last unfilled
  // place from the back.
  std::iota(order.begin(), order.end(), 0u);
  for (std::uint32_t i = 0; i < n; ++i) {
    // The games scaled the 15-bit value to 0 ... 1920000 in double precision, so over
    // larger rectangles the first pixels drawn stay within that range.
    const double scaled = double(random.next()) * (1.0 / 32767) * 1920000;
    // The index j is reduced into 0..n-i-1, the slots not yet fixed.
    const std::uint32_t j = std::uint32_t(scaled) % (n - i);
    std::swap(order[j], order[n - 1 - i]);
  }
}

void dissolveStep(BlitContext& context, BlitParams& p) {
  // This returns when blit_rows reports the parameters not drawable for a plain copy.
  if (!blit_rows::drawable(p, false)) return;
  const ClippedBlit c = clipBlit(p);
  if (c.empty()) return;
  // For example, a 640x480 rectangle gives n = 307200 pixels.
  const std::uint32_t n = std::uint32_t(c.width) * std::uint32_t(c.height);
  std::vector<std::uint32_t>& order = context.dissolveOrder();
  std::int32_t& next = dissolveNext(p);
  std::int32_t& done = dissolveStepsDone(p);
  // The order is built on the first step only, so later steps continue the same permutation.
  if (done == 0) {
    buildDissolveOrder(order, n, context.random());
    next = 0;
  }
  // If the clipped size changed since the order was built, the step draws nothing and does not
  // count.
  if (order.size() != n) return;
  done += 1;
  const std::uint32_t start = std::min(std::uint32_t(std::max(next, 0)), n);
  const std::uint32_t share = n / 16;
  // For example, with n = 100 the share is 6: steps 1-15 copy 90 pixels and the 16th the last 10.
  // With fewer than 16 pixels, only the last step copies.
  const std::uint32_t count = done >= dissolveSteps(p) ? n - start : std::min(share, n - start);
  for (std::uint32_t k = start; k < start + count; ++k) {
    const std::uint32_t v = order[k];
    const int column = int(v % std::uint32_t(c.width));
    // The order counts rows from the bottom, so row 0 of v is the rectangle's last row.
    const int fromBottom = int(v / std::uint32_t(c.width));
    const int row = c.height - 1 - fromBottom;
    // Each pixel is 3 bytes.
    std::memcpy(p.dst->row(c.dstY + row) + 3 * std::size_t(c.dstX + column),
                p.src->row(c.srcY + row) + 3 * std::size_t(c.srcX + column), 3);
  }
  // The next start advances by the share even when the count was cut short, and it is clamped to n
  // on the next step.
  next = std::int32_t(start + share);
}

}  // namespace morvanta
