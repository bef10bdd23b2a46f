#pragma once

#include <cstdint>
#include <string>

#include "common/file.h"

namespace morvanta {

// Why the `size` bytes at `offset` did not load as a wave or compressed sound, in a few
// words for a game maker; empty when the data itself looks sound (the failure lay
// elsewhere: a name in use, the device).
std::string soundProblem(File& file, std::uint32_t offset, std::uint32_t size);

// Whether the bytes start like a standard MIDI file.
bool startsWithMidiHeader(File& file, std::uint32_t offset, std::uint32_t size);

}  // namespace morvanta
