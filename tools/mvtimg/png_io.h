#pragma once
// PNG through libpng: any PNG in, 8-bit RGB or RGBA (or grey) out.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/mvtimg/picture.h"

namespace morvanta::mvtimg {

bool isPng(std::span<const std::uint8_t> bytes);

// Palette, grey, 16-bit and transparency chunks are expanded; hasAlpha tells whether the
// file had any form of alpha.
std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes);

// RGBA when the picture has alpha, else RGB; `grey` writes one grey channel (red).
// Default compression.
std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture, bool grey = false);

}  // namespace morvanta::mvtimg
