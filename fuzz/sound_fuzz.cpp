// Sound data from arbitrary bytes: the mixer loads it as a static and as a streamed
// channel (the RIFF header parser, or the compressed-audio decoder for anything else)
// and plays a little of it on the headless device; the decoder also opens it directly.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file.h"
#include "media/audio/compressed_audio_decoder.h"
#include "media/audio/sound_mixer.h"
#include "platform/headless/headless_sound_device.h"

namespace {

const std::string& scratchPath() {
  static const std::string path = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-sound-fuzz-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return pattern;
  }();
  return path;
}

constexpr std::uint32_t kPrefix = 16;  // the entry sits inside the file, as in a link file

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  if (size > 1 << 20) return 0;
  {
    std::optional<File> out = File::open(scratchPath(), File::Mode::WriteTruncate);
    std::vector<std::uint8_t> bytes(kPrefix, 0xAA);
    bytes.insert(bytes.end(), data, data + size);
    bytes.resize(bytes.size() + 16, 0xAA);
    if (!out || !out->writeAll(bytes)) return 0;
  }
  std::optional<File> in = File::open(scratchPath(), File::Mode::ReadExisting);
  if (!in) return 0;
  {
    HeadlessSoundDevice device;
    SoundMixer mixer(&device);
    const auto length = std::uint32_t(size);
    mixer.loadChannel("SE_1", *in, kPrefix, length, kChannelPlayAtOnce);
    mixer.loadChannel("BGMWAVE", *in, kPrefix, length,
                      kChannelStreamed | kChannelLoop | kChannelPlayAtOnce);
    device.advanceTo(40);
    mixer.stopChannel("BGMWAVE");
    mixer.channelPosition("SE_1");
  }
  auto decoder = CompressedAudioDecoder::open(std::vector<std::uint8_t>(data, data + size));
  // The mixer decodes nothing the device cannot play (at most 192 kHz stereo): a rate
  // beyond that, read from a header, gets no buffer in the engine, and none here.
  if (decoder->isOpen() && isPlayableFormat(decoder->outputFormat()) && decoder->start(0)) {
    std::vector<std::uint8_t> out(decoder->outputFormat().bytesPerSecond() / 4);
    decoder->setDecodeTime(2'500'000);
    decoder->decodeUntil(out);
  }
  return 0;
}
