/*
 * Keeps the device's lists of live buffers and attached renderers under one mutex. A block is
 * mixed by zeroing it, letting every buffer add its converted frames, then every renderer add its
 * own. Because mixBlock holds that mutex throughout, unregisterBuffer and detachRenderer wait for
 * a block in progress, so a buffer or renderer is not used after it leaves its list.
 */
#include "platform/sound/software_sound_device.h"

#include <algorithm>

#include "platform/sound/software_buffer.h"

namespace morvanta {

bool isPlayableFormat(const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.samplesPerSecond >= 8000 && format.samplesPerSecond <= 192000;
}

void SoftwareSoundDevice::attachRenderer(SoundRenderer* renderer) {
  std::lock_guard lock(mutex_);
  // A null renderer or one already attached is ignored, so no renderer is mixed twice into a
  // block.
  if (renderer && std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
    renderers_.push_back(renderer);
}

void SoftwareSoundDevice::detachRenderer(SoundRenderer* renderer) {
  std::lock_guard lock(mutex_);
  std::erase(renderers_, renderer);
}

bool SoftwareSoundDevice::setPrimaryFormat(const PcmFormat& format) {
  if (!isPlayableFormat(format)) return false;
  std::lock_guard lock(mutex_);
  primary_ = format;
  return true;
}

PcmFormat SoftwareSoundDevice::primaryFormat() const {
  std::lock_guard lock(mutex_);
  return primary_;
}

std::unique_ptr<SoundBuffer> SoftwareSoundDevice::createBuffer(const PcmFormat& format,
                                                               std::uint32_t bytes) {
  // The size must be whole frames, so the play cursor, which moves in whole frames, lands exactly
  // on the end and wraps to 0.
  if (!isPlayableFormat(format) || bytes == 0 || bytes % format.blockAlign() != 0) return nullptr;
  std::unique_ptr<Resampler> resampler = Resampler::create(format, kMixRate);
  if (!resampler) return nullptr;
  // The format has passed isPlayableFormat, so Resampler::create refuses it only if the two checks
  // ever differ.
  auto buffer = std::make_unique<SoftwareSoundBuffer>(*this, format, bytes, std::move(resampler));
  std::lock_guard lock(mutex_);
  // Registered only once fully built; the buffer's destructor removes it again through
  // unregisterBuffer.
  buffers_.push_back(buffer.get());
  return buffer;
}

void SoftwareSoundDevice::unregisterBuffer(SoftwareSoundBuffer* buffer) {
  std::lock_guard lock(mutex_);
  std::erase(buffers_, buffer);
}

void SoftwareSoundDevice::mixBlock(std::span<float> stereo) {
  // Zeroed before taking the lock, because the span belongs to the caller rather than to the
  // device.
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  std::lock_guard lock(mutex_);
  for (SoftwareSoundBuffer* buffer : buffers_) buffer->mixInto(stereo);
  for (SoundRenderer* renderer : renderers_) renderer->renderAdd(stereo);
}

}  // namespace morvanta
