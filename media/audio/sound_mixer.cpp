#include "media/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "formats/wave_header.h"
#include "media/audio/attenuation.h"
#include "media/audio/sound_channel.h"
#include "platform/sound/software_sound_device.h"

namespace morvanta {
namespace {

constexpr std::size_t kMaxNameBytes = 63;
// What the engine asks of the device: mono, 16 bits, 44100 Hz.
constexpr PcmFormat kPrimaryFormat{1, 44100, 16};
// The silent buffer that keeps the output running: one second of 16-bit stereo.
constexpr PcmFormat kDummyFormat{2, 44100, 16};

constexpr std::uint64_t kSecond = 10'000'000;  // in the decoder's 100-ns units

// The bytes a compressed sound really decodes to, counted a second at a time and never
// past `claimed`. A damaged header may claim hours for a few frames of data.
std::uint64_t decodedBytes(CompressedAudioDecoder& decoder, std::uint32_t claimed,
                           std::uint32_t second) {
  std::vector<std::uint8_t> scratch(second);
  if (!decoder.start(0)) return 0;
  std::uint64_t total = 0;
  while (total < claimed && !decoder.endOfFile()) {
    decoder.advanceDecodeTime(kSecond);
    total += decoder.decodeUntil(scratch);
  }
  decoder.stop();
  return total;
}

// Names are fixed 64-byte fields: what follows a zero byte or the 63rd byte is not there.
std::string channelKey(std::string_view name) {
  name = name.substr(0, std::min(name.find('\0'), kMaxNameBytes));
  return std::string(name);
}

}  // namespace

struct SoundMixer::Impl {
  SoundDevice* device = nullptr;
  std::unique_ptr<SoundBuffer> dummy;
  std::vector<std::unique_ptr<SoundChannel>> channels;  // sorted by name, byte by byte
  std::mutex fillLock;

  // The channel's index, or where a channel of that name would go.
  std::pair<std::size_t, bool> find(const std::string& key) const {
    auto it = std::lower_bound(channels.begin(), channels.end(), key,
                               [](const auto& ch, const std::string& k) { return ch->name < k; });
    return {std::size_t(it - channels.begin()), it != channels.end() && (*it)->name == key};
  }
  SoundChannel* lookup(std::string_view name) const {
    auto [index, found] = find(channelKey(name));
    return found ? channels[index].get() : nullptr;
  }

  bool openDevice(SoundDevice* candidate);
  std::unique_ptr<SoundChannel> buildPcm(File& source, const WaveLayout& wave, std::uint32_t flags);
  std::unique_ptr<SoundChannel> buildCompressed(File& source, std::uint32_t offset,
                                                std::uint32_t size, std::uint32_t flags);
  bool finishLoad(std::unique_ptr<SoundChannel> ch);
  void startTask(SoundChannel& ch);
  static void endTask(SoundChannel& ch);
};

bool SoundMixer::Impl::openDevice(SoundDevice* candidate) {
  if (!candidate || !candidate->setPrimaryFormat(kPrimaryFormat)) return false;
  dummy = candidate->createBuffer(kDummyFormat, kDummyFormat.bytesPerSecond());
  if (!dummy || !dummy->play(true)) {
    dummy.reset();
    return false;
  }
  device = candidate;
  return true;
}

std::unique_ptr<SoundChannel> SoundMixer::Impl::buildPcm(File& source, const WaveLayout& wave,
                                                         std::uint32_t flags) {
  auto ch = std::make_unique<SoundChannel>();
  ch->source = &source;
  ch->format = wave.format;
  ch->dataStart = ch->readPosition = wave.dataStart;
  ch->dataLength = wave.dataLength;
  ch->dataEnd = wave.dataStart + wave.dataLength;
  ch->flags = flags;
  const std::uint32_t s = ch->segmentBytes();
  const std::uint32_t align = ch->format.blockAlign();
  if (s == 0 || align == 0) return nullptr;
  // A static buffer holds the data; a length that is not whole frames gets a silent tail.
  const std::uint64_t bytes =
      ch->streamed() ? 3ull * s : (wave.dataLength + align - 1ull) / align * align;
  if (bytes > 0xFFFFFFFFu) return nullptr;
  ch->buffer = device->createBuffer(ch->format, std::uint32_t(bytes));
  if (!ch->buffer) return nullptr;
  if (ch->streamed()) ch->staging.assign(s, 0);
  return ch;
}

std::unique_ptr<SoundChannel> SoundMixer::Impl::buildCompressed(File& source, std::uint32_t offset,
                                                                std::uint32_t size,
                                                                std::uint32_t flags) {
  std::vector<std::uint8_t> data(size);
  if (source.readAt(offset, data) != std::int64_t(size)) return nullptr;
  auto ch = std::make_unique<SoundChannel>();
  ch->decoder = CompressedAudioDecoder::open(std::move(data));
  if (!ch->decoder->isOpen()) return nullptr;
  ch->format = ch->decoder->outputFormat();
  ch->dataLength = ch->dataEnd = ch->decoder->lengthInBytes();
  ch->flags = flags;
  const std::uint32_t s = ch->segmentBytes();
  const std::uint32_t align = ch->format.blockAlign();
  if (s == 0 || align == 0) return nullptr;
  // The device refuses a buffer in any other format below; counting the real length first
  // would cost a second of the rate a header claims (gigabytes for hundreds of MHz).
  if (!isPlayableFormat(ch->format)) return nullptr;
  if (!ch->streamed()) {
    // The header's length stands as long as the data comes within a second of it; beyond
    // that it is a claim the data cannot back, and the buffer holds what is really there.
    const std::uint64_t real = decodedBytes(*ch->decoder, ch->dataLength, s) + s;
    ch->dataLength = ch->dataEnd = std::uint32_t(std::min<std::uint64_t>(ch->dataLength, real));
  }
  const std::uint64_t bytes =
      ch->streamed() ? 3ull * s : (ch->dataLength + 2ull * align - 1) / align * align;
  if (bytes > 0xFFFFFFFFu) return nullptr;
  ch->buffer = device->createBuffer(ch->format, std::uint32_t(bytes));
  if (!ch->buffer) return nullptr;
  if (ch->streamed()) ch->staging.assign(3ull * s, 0);
  if (!ch->decoder->start(0)) return nullptr;
  return ch;
}

bool SoundMixer::Impl::finishLoad(std::unique_ptr<SoundChannel> ch) {
  {
    std::lock_guard lock(fillLock);
    if (!fillChannel(*ch, !ch->streamed())) return false;
  }
  SoundChannel& added = *ch;
  const std::size_t at = find(ch->name).first;
  channels.insert(channels.begin() + std::ptrdiff_t(at), std::move(ch));
  if (added.streamed()) startTask(added);
  if (added.flags & kChannelPlayAtOnce) added.buffer->play(added.streamed() || added.looping());
  return true;
}

void SoundMixer::Impl::startTask(SoundChannel& ch) {
  ch.task = device->startPeriodic([&ch, this] { pollStream(ch, fillLock); });
}

void SoundMixer::Impl::endTask(SoundChannel& ch) {
  ch.stopRequest = true;
  ch.task.reset();  // waits for a pass in progress
  ch.stopRequest = false;
}

SoundMixer::SoundMixer(SoundDevice* device) : impl_(std::make_unique<Impl>()) {
  impl_->openDevice(device);
}

SoundMixer::~SoundMixer() {
  while (!impl_->channels.empty()) releaseChannel(impl_->channels.front()->name);
  impl_->dummy.reset();
}

bool SoundMixer::hasDevice() const {
  return impl_->device != nullptr;
}

bool SoundMixer::loadChannel(std::string_view name, File& source, std::uint32_t offset,
                             std::uint32_t size, std::uint32_t flags) {
  if (!impl_->device) return false;
  const std::string key = channelKey(name);
  if (impl_->find(key).second) return false;
  const std::optional<bool> riff = startsWithRiff(source, offset, size);
  if (!riff) return false;
  std::unique_ptr<SoundChannel> ch;
  if (*riff) {
    const std::optional<WaveLayout> wave = parseWaveHeader(source, offset, size);
    if (wave) ch = impl_->buildPcm(source, *wave, flags);
  } else {
    ch = impl_->buildCompressed(source, offset, size, flags);
  }
  if (!ch) return false;
  ch->name = key;
  return impl_->finishLoad(std::move(ch));
}

bool SoundMixer::releaseChannel(std::string_view name) {
  auto [index, found] = impl_->find(channelKey(name));
  if (!found) return false;
  SoundChannel& ch = *impl_->channels[index];
  Impl::endTask(ch);
  ch.buffer->stop();
  if (ch.decoder) ch.decoder->close();
  impl_->channels.erase(impl_->channels.begin() + std::ptrdiff_t(index));
  return true;
}

bool SoundMixer::playChannel(std::string_view name, std::uint16_t playFlags) {
  SoundChannel* ch = impl_->lookup(name);
  if (!ch) return false;
  std::lock_guard lock(ch->streamLock);
  if (ch->buffer->status() & kBufferPlaying) return true;
  ch->flags = (ch->flags & 0xFFFF0000u) | playFlags;
  if (ch->streamed() && !ch->task) impl_->startTask(*ch);
  return ch->buffer->play(ch->streamed() || ch->looping());
}

bool SoundMixer::stopChannel(std::string_view name) {
  SoundChannel* ch = impl_->lookup(name);
  if (!ch) return false;
  if (!(ch->buffer->status() & kBufferPlaying)) return true;
  if (!ch->streamed()) return rewindStream(*ch, impl_->fillLock);
  Impl::endTask(*ch);
  if (!rewindStream(*ch, impl_->fillLock)) return false;
  impl_->startTask(*ch);
  return true;
}

int SoundMixer::isChannelPlaying(std::string_view name) const {
  const SoundChannel* ch = impl_->lookup(name);
  return ch && (ch->buffer->status() & kBufferPlaying) ? 1 : 0;
}

ChannelPosition SoundMixer::channelPosition(std::string_view name) const {
  SoundChannel* ch = impl_->lookup(name);
  if (!ch) return {false, -1};
  if (!(ch->buffer->status() & kBufferPlaying)) return {true, -1};
  const std::uint32_t bytes = ch->streamed() ? ch->playedBytes.load() : ch->buffer->playCursor();
  const double perMs = double(ch->segmentBytes()) * 0.001;
  return {true, std::int32_t(std::trunc(double(bytes) / perMs))};
}

bool SoundMixer::setChannelVolume(std::string_view name, int percent) {
  SoundChannel* ch = impl_->lookup(name);
  if (!ch || !ch->buffer->setVolume(attenuationFor(percent, kVolumeSilent))) return false;
  ch->volume = percent;
  return true;
}

}  // namespace morvanta
