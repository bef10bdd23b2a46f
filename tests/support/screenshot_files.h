#pragma once
// Screenshots the runner wrote, read back with the authoring tool's PNG reader, so that a
// test compares the pixels a player would have seen rather than the engine's own surfaces.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "tools/mvtimg/picture.h"

namespace morvanta::test {

// The decoded file; nothing when it is missing or not a PNG.
std::optional<mvtimg::Picture> readScreenshot(const std::filesystem::path& file);

// The pixel at (x, y), y counted from the top, as 0xRRGGBB.
std::uint32_t rgbAt(const mvtimg::Picture& picture, int x, int y);

}  // namespace morvanta::test
