#pragma once
// Writes the engine's compressed formats: SG images and A-planes that the engine's
// decoder reads back to exactly the same bytes.

#include <cstdint>
#include <optional>
#include <vector>

#include "media/graphics/surface.h"

namespace morvanta::mvtimg {

// Rows per block that keep a block's raw bytes near 32 KiB, so the decoder's buffer
// stays small; at least 1 and at most the height.
int defaultRowsPerBlock(int width, int height, int channels);

// A 24-bit surface (and the plane, when given, of the same size) as an SG image.
// rowsPerBlock 0 picks the default. Nullopt for other depths, sizes or plane sizes that
// the format cannot hold.
std::optional<std::vector<std::uint8_t>> encodeSg(const Surface& picture,
                                                  const AlphaPlane* alpha = nullptr,
                                                  int rowsPerBlock = 0);

// A stand-alone A-plane; rowsPerBlock 0 picks the default.
std::optional<std::vector<std::uint8_t>> encodeAPlane(const AlphaPlane& plane,
                                                      int rowsPerBlock = 0);

}  // namespace morvanta::mvtimg
