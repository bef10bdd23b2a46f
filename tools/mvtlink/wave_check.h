#pragma once
// The waves in a link file that the engine's mixer will refuse, found with its own header
// reader so that a game maker hears of them when packing rather than when playing.

#include <string>
#include <vector>

#include "formats/link_file.h"
#include "formats/wave_header.h"

namespace morvanta::mvtlink {

struct UnplayableWave {
  std::string name;  // CP932 bytes
  WaveHeaderError error = WaveHeaderError::None;
};

// Entries named "*.wav" (in any case) that start with "RIFF" but whose wave header the
// engine cannot read, in index order. Other entries the mixer hands to its compressed-audio
// decoder, which the tools do not have, so they are not judged here.
std::vector<UnplayableWave> unplayableWaves(LinkFile& link);

}  // namespace morvanta::mvtlink
