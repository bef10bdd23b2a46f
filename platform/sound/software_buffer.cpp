/*
 * Holds a secondary buffer's PCM bytes and play state under one mutex. Writes and cursor moves may
 * come from any thread. The output stage calls mixInto, which feeds frames from the play cursor
 * through the Resampler into a scratch block in the buffer's own channel count and advances the
 * cursor by what it fed. It then adds the scratch, scaled by the gain, into the stereo block. At
 * the end of the ring a looping buffer wraps, while a one-shot flushes the converter and stops at
 * 0.
 */
#include "platform/sound/software_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sound/software_sound_device.h"

namespace morvanta {
namespace {

// 16-bit samples are signed, so silence is zero; 8-bit samples are unsigned and centred on 0x80.
std::uint8_t silenceByte(const PcmFormat& format) {
  return format.bitsPerSample == 16 ? 0x00 : 0x80;
}

// Converts hundredths of a decibel to amplitude as 10^(v/2000): -600 gives about 0.5 and 0 gives
// 1. The silent limit gives exactly 0, which lets mixInto skip adding the buffer.
float gainOf(std::int32_t hundredthsOfDb) {
  if (hundredthsOfDb <= kVolumeSilent) return 0.0f;
  return float(std::pow(10.0, double(hundredthsOfDb) / 2000.0));
}

}  // namespace

SoftwareSoundBuffer::SoftwareSoundBuffer(SoftwareSoundDevice& device, const PcmFormat& format,
                                         std::uint32_t bytes, std::unique_ptr<Resampler> resampler)
    : device_(device),
      format_(format),
      data_(bytes, silenceByte(format)),
      resampler_(std::move(resampler)) {}

SoftwareSoundBuffer::~SoftwareSoundBuffer() {
  device_.unregisterBuffer(this);
}

std::uint32_t SoftwareSoundBuffer::status() const {
  std::lock_guard lock(mutex_);
  return playing_ ? kBufferPlaying : 0;
}

template <typename Copy>
bool SoftwareSoundBuffer::writeRegions(std::uint32_t offset, std::uint32_t count, Copy copy) {
  std::lock_guard lock(mutex_);
  const std::size_t size = data_.size();
  // The offset must lie inside the ring and the count must fit the whole ring. For example, with
  // size 100, offset 90 and count 20, ten bytes go to 90..99 and ten to 0..9.
  if (offset >= size || count > size) return false;
  const std::size_t first = std::min<std::size_t>(count, size - offset);
  // copy receives the destination, the offset into the source, and the length of that region.
  copy(data_.data() + offset, std::size_t(0), first);
  if (first < count) copy(data_.data(), first, count - first);
  return true;
}

bool SoftwareSoundBuffer::write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  // Checked before narrowing to 32 bits, so an oversized span cannot wrap around into a small
  // count.
  if (bytes.size() > data_.size()) return false;
  return writeRegions(offset, std::uint32_t(bytes.size()),
                      [&](std::uint8_t* to, std::size_t from, std::size_t n) {
                        std::memcpy(to, bytes.data() + from, n);
                      });
}

bool SoftwareSoundBuffer::writeSilence(std::uint32_t offset, std::uint32_t count) {
  const std::uint8_t silence = silenceByte(format_);
  return writeRegions(offset, count, [&](std::uint8_t* to, std::size_t, std::size_t n) {
    std::memset(to, silence, n);
  });
}

bool SoftwareSoundBuffer::play(bool looping) {
  std::lock_guard lock(mutex_);
  // The cursor is not moved: play resumes where stop or setCurrentPosition left it.
  playing_ = true;
  looping_ = looping;
  return true;
}

bool SoftwareSoundBuffer::stop() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  return true;
}

bool SoftwareSoundBuffer::setCurrentPosition(std::uint32_t offset) {
  std::lock_guard lock(mutex_);
  if (offset >= data_.size()) return false;
  // Rounded down to a frame start; with a block alignment of 4, offset 10 becomes 8.
  cursor_ = offset - offset % format_.blockAlign();
  // Frames the converter still holds belong to the old position.
  resampler_->reset();
  return true;
}

std::uint32_t SoftwareSoundBuffer::playCursor() const {
  std::lock_guard lock(mutex_);
  return cursor_;
}

bool SoftwareSoundBuffer::setVolume(std::int32_t hundredthsOfDb) {
  if (hundredthsOfDb < kVolumeSilent || hundredthsOfDb > kVolumeFull) return false;
  const float gain = gainOf(hundredthsOfDb);
  std::lock_guard lock(mutex_);
  volume_ = hundredthsOfDb;
  gain_ = gain;
  return true;
}

std::int32_t SoftwareSoundBuffer::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

// Feeds the converter from the play cursor until `wanted` frames are in the scratch block
// or a one-shot buffer has ended. Returns the frames produced.
int SoftwareSoundBuffer::convertFrames(int wanted) {
  const int channels = format_.channels;
  const std::uint32_t align = format_.blockAlign();
  const std::uint32_t rate = format_.samplesPerSecond;
  int have = 0;
  // Without a converter nothing would ever come out, and a looping buffer would spin here.
  if (playing_ && !resampler_->ready()) playing_ = false;
  while (have < wanted && playing_) {
    float* out = scratch_.data() + std::size_t(have) * std::size_t(channels);
    // Never more than the block still needs: what the converter does not pass on at once
    // it keeps, and the play cursor would run ahead of what is heard.
    const std::uint64_t need =
        std::max<std::uint64_t>(1, std::uint64_t(wanted - have) * rate / kMixRate);
    // The converter is never fed across the end of the ring, because the bytes there and at 0 are
    // not contiguous.
    const std::uint32_t framesToEnd = (std::uint32_t(data_.size()) - cursor_) / align;
    const int take = int(std::min<std::uint64_t>(need, framesToEnd));
    have += resampler_->convert(data_.data() + cursor_, take, out, wanted - have);
    // Advances by every frame fed, even when fewer came out, because the converter keeps the rest.
    cursor_ += std::uint32_t(take) * align;
    if (cursor_ < data_.size()) continue;
    cursor_ = 0;
    if (looping_) continue;
    // A one-shot ends here: let out what the converter still holds, then rest at 0.
    out = scratch_.data() + std::size_t(have) * std::size_t(channels);
    have += resampler_->flush(out, wanted - have);
    // Reset after flushing so that the next play starts with an empty converter.
    resampler_->reset();
    playing_ = false;
  }
  return have;
}

void SoftwareSoundBuffer::addScratch(std::span<float> stereo, int frames) const {
  // Called from mixInto with mutex_ held.
  const float gain = gain_;
  // Mono is copied to both sides; stereo scratch is already interleaved like the block.
  if (format_.channels == 1) {
    for (int i = 0; i < frames; ++i) {
      const float s = scratch_[std::size_t(i)] * gain;
      stereo[2 * std::size_t(i)] += s;
      stereo[2 * std::size_t(i) + 1] += s;
    }
    return;
  }
  for (std::size_t i = 0; i < 2 * std::size_t(frames); ++i) stereo[i] += scratch_[i] * gain;
}

void SoftwareSoundBuffer::mixInto(std::span<float> stereo) {
  std::lock_guard lock(mutex_);
  if (!playing_ || data_.empty()) return;
  const int frames = int(stereo.size() / 2);
  const std::size_t needed = std::size_t(frames) * format_.channels;
  // The scratch grows to the largest block seen and is never shrunk.
  if (scratch_.size() < needed) scratch_.resize(needed);
  const int got = convertFrames(frames);
  // A silent buffer is still converted, so its cursor keeps moving as if it were heard.
  if (gain_ != 0.0f) addScratch(stereo, got);
}

}  // namespace morvanta
