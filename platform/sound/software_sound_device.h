#pragma once
// The output stage shared by the desktop and headless devices: the list of secondary
// buffers and attached renderers, and the mixing of one block of float stereo frames at
// kMixRate. The subclasses decide when blocks are mixed and where they go.

#include <mutex>
#include <vector>

#include "platform/sound_device.h"

namespace morvanta {

class SoftwareSoundBuffer;

// True for the PCM formats the software device plays.
bool isPlayableFormat(const PcmFormat& format);

class SoftwareSoundDevice : public SoundDevice {
 public:
  SoftwareSoundDevice() = default;
  SoftwareSoundDevice(const SoftwareSoundDevice&) = delete;
  SoftwareSoundDevice& operator=(const SoftwareSoundDevice&) = delete;

  void attachRenderer(SoundRenderer* renderer) override;
  void detachRenderer(SoundRenderer* renderer) override;
  bool setPrimaryFormat(const PcmFormat& format) override;
  PcmFormat primaryFormat() const override;
  std::unique_ptr<SoundBuffer> createBuffer(const PcmFormat& format, std::uint32_t bytes) override;

  // Called by a buffer as it goes away; waits for a block being mixed.
  void unregisterBuffer(SoftwareSoundBuffer* buffer);

 protected:
  // Overwrites `stereo` (interleaved, an even count) with the next block of the mix.
  void mixBlock(std::span<float> stereo);

 private:
  mutable std::mutex mutex_;
  std::vector<SoftwareSoundBuffer*> buffers_;
  std::vector<SoundRenderer*> renderers_;
  PcmFormat primary_{2, kMixRate, 16};
};

}  // namespace morvanta
