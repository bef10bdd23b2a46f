#pragma once
// The conversions behind the mvtimg commands, on bytes in memory.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/mvtimg/picture.h"

namespace morvanta::mvtimg {

// A PNG, or anything the engine decodes as an image (bitmap, SG) or as an alpha plane
// (A-plane, shown as grey).
std::optional<Picture> readPicture(std::span<const std::uint8_t> bytes);

// SG with an A-plane when the picture has alpha; rowsPerBlock 0 picks the default.
std::optional<std::vector<std::uint8_t>> pictureToSg(const Picture& picture, int rowsPerBlock = 0);

// The picture's alpha, or its blue channel when it has none, as an A-plane.
std::optional<std::vector<std::uint8_t>> pictureToAPlane(const Picture& picture,
                                                         int rowsPerBlock = 0);

// Any input readPicture takes as PNG; an A-plane becomes a grey PNG.
std::optional<std::vector<std::uint8_t>> toPng(std::span<const std::uint8_t> bytes);

}  // namespace morvanta::mvtimg
