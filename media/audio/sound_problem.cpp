/*
 * Turns a failed sound load into a short reason by repeating the mixer's checks. The range must be
 * readable; data starting with RIFF goes to the wave header reader, and anything else must open as
 * compressed audio. A standard MIDI file is recognised by its four-byte header.
 */
#include "media/audio/sound_problem.h"

#include <array>
#include <vector>

#include "formats/wave_header.h"
#include "media/audio/compressed_audio_decoder.h"

namespace morvanta {
namespace {

std::string waveProblem(WaveHeaderError error) {
  switch (error) {
    case WaveHeaderError::None:
      return {};
    // Game makers know these two by the words they have always had.
    case WaveHeaderError::NotPcm:
    case WaveHeaderError::DataPastEnd:
      return "bad wave header (not PCM, or data past the end of the entry)";
    case WaveHeaderError::CutShort:
    case WaveHeaderError::NoDataChunk:
    case WaveHeaderError::DataPast4GiB:
      break;
  }
  // The remaining header errors use the parser's own description inside the same prefix.
  return "bad wave header (" + std::string(describeWaveHeaderError(error)) + ")";
}

}  // namespace

std::string soundProblem(File& file, std::uint32_t offset, std::uint32_t size) {
  const std::optional<bool> riff = startsWithRiff(file, offset, size);
  if (!riff) return "past the end of the file";
  if (*riff) return waveProblem(readWaveHeader(file, offset, size).error);
  std::vector<std::uint8_t> bytes(size);
  // The whole entry is read so that the decoder probes exactly the bytes loadChannel would hand
  // it; a short read counts as past the end.
  if (file.readAt(offset, bytes) != std::int64_t(size)) return "past the end of the file";
  if (!CompressedAudioDecoder::open(std::move(bytes))->isOpen()) {
    return "neither a wave file nor compressed audio that can be decoded";
  }
  return {};
}

bool startsWithMidiHeader(File& file, std::uint32_t offset, std::uint32_t size) {
  std::array<std::uint8_t, 4> magic{};
  // A size below four fails before anything is read.
  return size >= magic.size() && file.readAt(offset, magic) == std::int64_t(magic.size()) &&
         magic == std::array<std::uint8_t, 4>{'M', 'T', 'h', 'd'};
}

}  // namespace morvanta
