#pragma once

#include <filesystem>

#include "platform/frame.h"

namespace morvanta {

// Writes the frame as a 24-bit RGB PNG; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, const FrameView& frame);

}  // namespace morvanta
