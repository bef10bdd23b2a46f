#pragma once

#include <filesystem>

namespace morvanta {

// A 16-bit stereo 44100 Hz WAV of what the sound device mixed. No device mixes yet, so
// the capture holds no samples.
bool writeSilentWav(const std::filesystem::path& file);

}  // namespace morvanta
