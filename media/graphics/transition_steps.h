#pragma once
// The stepped drawing of the sawtooth wipe, the blinds and the dissolve. Each draws the
// lines or pixels of one step onto dst, within the rectangle clipped by clipBlit.

#include "media/graphics/blit_params.h"

namespace morvanta {

// Edges of the blinds (param3).
inline constexpr std::int32_t kEdgeLeft = 1;
inline constexpr std::int32_t kEdgeRight = 2;
inline constexpr std::int32_t kEdgeTop = 4;
inline constexpr std::int32_t kEdgeBottom = 8;

// Lines and stripes of the sawtooth (param2) and the cell size of the blinds.
inline constexpr std::int32_t kSawtoothShape = (1 << 16) | 16;
inline constexpr std::int32_t kBlindsCell = 16;

// param = step (1 ...), param3 = direction 0-3 (from the left, right, top, bottom edge).
// Stripes of 16 lines each fill in 16 steps, one step behind their neighbour towards
// the leading edge; the lines come from src.
void sawtoothWipeStep(BlitContext& context, BlitParams& params);

// param = reveal 0-16, param3 = edge. The reveal lines of every 16-line cell next to the
// edge come from the overlay; a reveal of 0 copies src.
void blindsStep(BlitContext& context, BlitParams& params);

// param = start index, param2 = number of steps (16), param3 = steps done (0 before the
// first, which orders the pixels by the context's generator). Copies the next
// n / 16 pixels in that order from src, and on the last step all that remain.
void dissolveStep(BlitContext& context, BlitParams& params);

// The pixel order of a dissolve over n pixels, as the generator decides it.
void buildDissolveOrder(std::vector<std::uint32_t>& order, std::uint32_t n, CrtRandom& random);

}  // namespace morvanta
