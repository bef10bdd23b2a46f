#pragma once
// Pictures and reference arithmetic for the graphics tests. The references follow the
// written formulas with true floor divisions, so that the shifts and lane tricks of the
// primitives are checked against them.

#include <array>
#include <cstdint>

#include "media/graphics/blit_params.h"
#include "media/graphics/surface.h"
#include "media/graphics/transition.h"

namespace morvanta::test {

using Bgr = std::array<std::uint8_t, 3>;

// A 24-bit picture of one colour.
Surface solid(int width, int height, Bgr colour);
// A 24-bit picture of pseudo-random bytes; different seeds give different pictures.
Surface noise(int width, int height, std::uint32_t seed);
AlphaPlane noisePlane(int width, int height, std::uint32_t seed);

Bgr pixel(const Surface& surface, int x, int y);
void setPixel(Surface& surface, int x, int y, Bgr colour);

// True when the w x h rectangles at (ax, ay) in a and (bx, by) in b hold the same pixels.
bool sameRect(const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int w, int h);
bool samePixels(const Surface& a, const Surface& b);

std::int64_t floorDiv(std::int64_t a, std::int64_t b);

// The written formulas, byte by byte.
std::uint8_t refBlend(int s, int o, int level);
std::uint8_t refBrighten(int s, int level);
std::uint8_t refDarken(int s, int level);
std::uint8_t refAlpha(int s, int o, int alpha);
std::uint8_t refAlphaLevel(int s, int o, int alpha, int level);

// A record drawing from src (and overlay) onto dst, all at their origins.
BlitParams params(Surface& dst, const Surface& src, const Surface* overlay, int width, int height);

struct TransitionRun {
  bool finished = false;
  std::uint32_t finishedAt = 0;
  int drawingPasses = 0;  // passes that returned a rectangle to present
};

// Passes at fromMs, fromMs + 1, ... as the headless main loop makes them, until the
// transition ends or limitMs has passed. Every pass is held to the rectangle it returns:
// a screen pixel that changed outside it would never reach the window, so it fails the
// test. The rectangle need not be tight: a pass reports the rectangle it drew over, in
// which many pixels may stay as they were (a wipe's step copies a few lines of it, a blend
// may round back to the same byte).
TransitionRun runToEnd(ScreenStage& stage, std::uint32_t fromMs, std::uint32_t limitMs,
                       int effectSkip = 3, bool ctrlHeld = false);

}  // namespace morvanta::test
