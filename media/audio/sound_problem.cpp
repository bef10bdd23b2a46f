#include "media/audio/sound_problem.h"

#include <array>
#include <vector>

#include "media/audio/compressed_audio_decoder.h"
#include "formats/wave_header.h"

namespace morvanta {

std::string soundProblem(File& file, std::uint32_t offset, std::uint32_t size) {
  const std::optional<bool> riff = startsWithRiff(file, offset, size);
  if (!riff) return "past the end of the file";
  if (*riff) {
    if (!parseWaveHeader(file, offset, size)) {
      return "bad wave header (not PCM, or data past the end of the entry)";
    }
    return {};
  }
  std::vector<std::uint8_t> bytes(size);
  if (file.readAt(offset, bytes) != std::int64_t(size)) return "past the end of the file";
  if (!CompressedAudioDecoder::open(std::move(bytes))->isOpen()) {
    return "neither a wave file nor compressed audio that can be decoded";
  }
  return {};
}

bool startsWithMidiHeader(File& file, std::uint32_t offset, std::uint32_t size) {
  std::array<std::uint8_t, 4> magic{};
  return size >= magic.size() && file.readAt(offset, magic) == std::int64_t(magic.size()) &&
         magic == std::array<std::uint8_t, 4>{'M', 'T', 'h', 'd'};
}

}  // namespace morvanta
