#pragma once
// The one parameter record of every blit primitive and transition step, and the context
// that owns the dissolve's pixel order.

#include <cstdint>
#include <vector>

#include "media/graphics/surface.h"
#include "common/random_source.h"

namespace morvanta {

struct BlitParams {
  Surface* dst = nullptr;
  int dstX = 0;
  int dstY = 0;
  // A size of 0 or less anchors the rectangle at its right or bottom edge: it covers
  // position + size + 1 ... position.
  int width = 0;
  int height = 0;
  const Surface* src = nullptr;  // "below"; may be dst itself
  int srcX = 0;
  int srcY = 0;
  const Surface* overlay = nullptr;  // "over": the incoming picture, sprite or glyph colour
  int overlayX = 0;
  int overlayY = 0;
  std::int32_t param = 0;   // level, key colour, step
  std::int32_t param2 = 0;  // mode flags, key colour, pattern origin, period
  std::int32_t param3 = 0;  // mode, tile size, direction, step counter
  // The plane that param (composite, pattern) or param2 (alpha-modulated blend) names.
  const AlphaPlane* plane = nullptr;
};

// BrightnessBlit's param2 bits.
inline constexpr std::int32_t kTowardsWhite = 1;
inline constexpr std::int32_t kComplementLevel = 2;

// BlendBlit's param3.
enum BlendMode : std::int32_t { kPlainBlend = 0, kKeyedBlend = 1, kAlphaModulatedBlend = 2 };

// The owner of a set of blits (the screen has one, each message window has one).
class BlitContext {
 public:
  // The games' blitter seeded the C library generator from the clock when it was made;
  // the dissolve and the scenario's random numbers draw from that same generator.
  BlitContext(CrtRandom& random, std::uint32_t nowMs) : random_(&random) { random.seed(nowMs); }

  CrtRandom& random() { return *random_; }
  // Pixel numbers of the current dissolve, in the order they appear.
  std::vector<std::uint32_t>& dissolveOrder() { return dissolveOrder_; }

 private:
  CrtRandom* random_;
  std::vector<std::uint32_t> dissolveOrder_;
};

}  // namespace morvanta
