#pragma once
// The one parameter record of every blit primitive and transition step, what its words
// mean to each primitive, and the context that owns the dissolve's pixel order.

#include <cstdint>
#include <vector>

#include "common/random_source.h"
#include "media/graphics/surface.h"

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

// The shape every blit starts from: the rectangle of dst at (dstX, dstY) drawn from src
// at (srcX, srcY), as a copy is.
inline BlitParams copyParams(Surface& dst, int dstX, int dstY, int width, int height,
                             const Surface& src, int srcX, int srcY) {
  BlitParams p;
  p.dst = &dst;
  p.dstX = dstX;
  p.dstY = dstY;
  p.width = width;
  p.height = height;
  p.src = &src;
  p.srcX = srcX;
  p.srcY = srcY;
  return p;
}

// overlay, from (overlayX, overlayY) on, drawn over what `below` holds at the rectangle's
// own place: sprites, glyphs and blends onto a picture.
inline BlitParams overlayParams(Surface& dst, int x, int y, int width, int height,
                                const Surface& below, const Surface& overlay, int overlayX = 0,
                                int overlayY = 0) {
  BlitParams p = copyParams(dst, x, y, width, height, below, x, y);
  p.overlay = &overlay;
  p.overlayX = overlayX;
  p.overlayY = overlayY;
  return p;
}

// ---- What the three parameter words mean to each primitive ----
// The record keeps the games' words as they were; only these functions know how each
// primitive packs its values into them.

// Two 16-bit fields in one word. They read back unsigned, so that no field is negative.
constexpr std::int32_t packHalves(int high, int low) {
  return std::int32_t((std::uint32_t(high) << 16) | (std::uint32_t(low) & 0xFFFF));
}
constexpr int highHalf(std::int32_t word) {
  return int((std::uint32_t(word) >> 16) & 0xFFFF);
}
constexpr int lowHalf(std::int32_t word) {
  return int(std::uint32_t(word) & 0xFFFF);
}

// The level out of 128 of the brightness and the blends: only its low byte counts.
inline std::uint8_t blitLevel(const BlitParams& p) {
  return std::uint8_t(p.param);
}

// Brightness bits.
inline constexpr std::int32_t kTowardsWhite = 1;
inline constexpr std::int32_t kComplementLevel = 2;

inline void setBrightness(BlitParams& p, std::int32_t level, std::int32_t bits) {
  p.param = level;
  p.param2 = bits;
}
inline std::int32_t brightnessBits(const BlitParams& p) {
  return p.param2;
}

enum BlendMode : std::int32_t { kPlainBlend = 0, kKeyedBlend = 1, kAlphaModulatedBlend = 2 };

inline void setBlendMode(BlitParams& p, BlendMode mode) {
  p.param3 = mode;
}
inline void setBlend(BlitParams& p, std::int32_t level, BlendMode mode) {
  p.param = level;
  setBlendMode(p, mode);
}
// The key is a colour 0x00BBGGRR whose overlay pixels show src.
inline void setKeyedBlend(BlitParams& p, std::int32_t level, std::uint32_t key) {
  setBlend(p, level, kKeyedBlend);
  p.param2 = std::int32_t(key);
}
// Any other value than a BlendMode draws nothing.
inline std::int32_t blendMode(const BlitParams& p) {
  return p.param3;
}
inline std::uint32_t blendKey(const BlitParams& p) {
  return std::uint32_t(p.param2);
}

// A composite goes through the plane, or else shows src where the overlay has the key
// colour 0x00BBGGRR.
inline void setCompositeThroughPlane(BlitParams& p, const AlphaPlane& plane) {
  p.plane = &plane;
  p.param2 = 1;
}
inline void setCompositeKey(BlitParams& p, std::uint32_t key) {
  p.param = std::int32_t(key);
  p.param2 = 0;
}
inline bool compositesThroughPlane(const BlitParams& p) {
  return p.param2 != 0;
}
inline std::uint32_t compositeKey(const BlitParams& p) {
  return std::uint32_t(p.param);
}

// The tile of the plane that the pattern blend repeats; x and y from the plane's top left.
struct PatternTile {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline void setPatternTile(BlitParams& p, const PatternTile& tile) {
  p.param2 = packHalves(tile.x, tile.y);
  p.param3 = packHalves(tile.width, tile.height);
}
inline PatternTile patternTile(const BlitParams& p) {
  return {highHalf(p.param2), lowHalf(p.param2), highHalf(p.param3), lowHalf(p.param3)};
}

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
