#pragma once
// The stepped drawing of the sawtooth wipe, the blinds and the dissolve. Each draws the
// lines or pixels of one step onto dst, within the rectangle clipped by clipBlit. What
// they (and the quake) keep in the parameter words between steps is named here.

#include "media/graphics/blit_params.h"

namespace morvanta {

// Edges of the blinds.
inline constexpr std::int32_t kEdgeLeft = 1;
inline constexpr std::int32_t kEdgeRight = 2;
inline constexpr std::int32_t kEdgeTop = 4;
inline constexpr std::int32_t kEdgeBottom = 8;

// Lines and stripes of the sawtooth and the cell size of the blinds, which the games
// kept in the record beside each step although the steps never read them back.
inline constexpr std::int32_t kSawtoothShape = packHalves(1, 16);
inline constexpr std::int32_t kBlindsCell = 16;

// The step (1 ...) and the direction 0-3 (from the left, right, top, bottom edge).
inline void setSawtoothStep(BlitParams& p, int step, int direction) {
  p.param = step;
  p.param2 = kSawtoothShape;
  p.param3 = direction;
}
inline int sawtoothStep(const BlitParams& p) {
  return p.param;
}
inline int sawtoothDirection(const BlitParams& p) {
  return p.param3;
}

// Stripes of 16 lines each fill in 16 steps, one step behind their neighbour towards
// the leading edge; the lines come from src.
void sawtoothWipeStep(BlitContext& context, BlitParams& params);

// The edge, set once, and the reveal 0-16 of each step.
inline void setBlindsEdge(BlitParams& p, std::int32_t edge) {
  p.param3 = edge;
}
inline void setBlindsReveal(BlitParams& p, int reveal) {
  p.param = reveal;
  p.param2 = kBlindsCell;
}
inline std::int32_t blindsEdge(const BlitParams& p) {
  return p.param3;
}
inline int blindsReveal(const BlitParams& p) {
  return p.param;
}

// The reveal lines of every 16-line cell next to the edge come from the overlay; a
// reveal of 0 copies src.
void blindsStep(BlitContext& context, BlitParams& params);

// The next index into the pixel order, the number of steps and the steps done, which
// the steps advance.
inline void startDissolve(BlitParams& p, int steps) {
  p.param = 0;
  p.param2 = steps;
  p.param3 = 0;
}
inline std::int32_t& dissolveNext(BlitParams& p) {
  return p.param;
}
inline std::int32_t dissolveSteps(const BlitParams& p) {
  return p.param2;
}
inline std::int32_t& dissolveStepsDone(BlitParams& p) {
  return p.param3;
}

// The first step (none done yet) orders the pixels by the context's generator. Each
// copies the next n / 16 pixels in that order from src, and the last all that remain.
void dissolveStep(BlitContext& context, BlitParams& params);

// The quake's number of shakes, and the phases done, which its passes advance.
inline void startQuake(BlitParams& p, int shakes) {
  p.param = shakes;
  p.param2 = 0;
}
inline int quakeShakes(const BlitParams& p) {
  return p.param;
}
inline std::int32_t& quakePhasesDone(BlitParams& p) {
  return p.param2;
}

// The pixel order of a dissolve over n pixels, as the generator decides it.
void buildDissolveOrder(std::vector<std::uint32_t>& order, std::uint32_t n, CrtRandom& random);

}  // namespace morvanta
