#pragma once
// The RIFF WAVE header of a sound stored inside a link file: where its PCM data lies and
// in which format. Only what the games' files need is read, at fixed places: the format
// fields at +20..+35, then "data" or "fact" at +36 or after the format chunk's extension.

#include <cstdint>
#include <optional>

#include "common/file.h"
#include "platform/pcm_format.h"

namespace morvanta {

struct WaveLayout {
  PcmFormat format;
  std::uint32_t dataStart = 0;  // absolute file offset of the first PCM byte
  std::uint32_t dataLength = 0;
};

// True when the `size` bytes at `offset` start with "RIFF" (nullopt when even those four
// bytes cannot be read inside the entry).
std::optional<bool> startsWithRiff(File& file, std::uint32_t offset, std::uint32_t size);

// nullopt for anything but PCM (format tag 1), for a chunk other than "data" or "fact"
// where the data chunk is expected, or when any field or the data itself would lie outside
// the `size` bytes at `offset`.
std::optional<WaveLayout> parseWaveHeader(File& file, std::uint32_t offset, std::uint32_t size);

}  // namespace morvanta
