#pragma once
// The RIFF WAVE header of a sound stored inside a link file: where its PCM data lies and
// in which format. The format fields are read at fixed places (+20..+35); the data chunk is
// looked for first where the games' files put it, "data" or "fact" at +36 or after the
// format chunk's extension, and otherwise by walking the chunks that follow the format
// chunk, as today's tools write them (ffmpeg puts a "LIST" chunk before the data).

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/file.h"
#include "platform/pcm_format.h"

namespace morvanta {

struct WaveLayout {
  PcmFormat format;
  std::uint32_t dataStart = 0;  // absolute file offset of the first PCM byte
  std::uint32_t dataLength = 0;
};

enum class WaveHeaderError {
  None,
  CutShort,      // the entry ends before the format fields
  NotPcm,        // a format tag other than 1
  NoDataChunk,   // the chunks end, or one runs past the entry, before a data chunk
  DataPastEnd,   // the data chunk's length runs past the end of the entry
  DataPast4GiB,  // the data ends beyond what a 32-bit file offset reaches
};

struct WaveHeaderRead {
  std::optional<WaveLayout> layout;
  WaveHeaderError error = WaveHeaderError::None;
};

// True when the `size` bytes at `offset` start with "RIFF" (nullopt when even those four
// bytes cannot be read inside the entry).
std::optional<bool> startsWithRiff(File& file, std::uint32_t offset, std::uint32_t size);

// The layout of the wave in the `size` bytes at `offset`, or why there is none. No byte
// outside those `size` bytes is read, and the walk over the chunks ends at the first one
// that runs past the end of the entry.
WaveHeaderRead readWaveHeader(File& file, std::uint32_t offset, std::uint32_t size);

// readWaveHeader's layout alone.
std::optional<WaveLayout> parseWaveHeader(File& file, std::uint32_t offset, std::uint32_t size);

// A few words on an error, for a message that names the sound ("not PCM").
std::string_view describeWaveHeaderError(WaveHeaderError error);

}  // namespace morvanta
