#pragma once
// The template's title picture, drawn here so the tree carries no picture file for it.

#include <cstdint>
#include <optional>
#include <vector>

namespace morvanta::mvtgame {

// A 640x480 PNG: an evening sky over dark hills.
std::optional<std::vector<std::uint8_t>> titlePicturePng();

}  // namespace morvanta::mvtgame
