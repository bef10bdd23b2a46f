#pragma once
// The desktop sound device: the software output stage played through an SDL2 audio
// device, mixed on SDL's audio thread; streaming tasks get threads of their own.

#include <cstdint>
#include <memory>

#include "platform/sound/software_sound_device.h"

namespace morvanta {

class SdlSoundDevice final : public SoftwareSoundDevice {
 public:
  // Opens the default output (SDL_AUDIODRIVER picks the driver). When no real output can
  // be opened and `dummyFallback` is set, SDL's dummy driver stands in, so that cursors
  // still move with the clock on a machine without sound. Null when nothing opens.
  static std::unique_ptr<SdlSoundDevice> open(bool dummyFallback);
  ~SdlSoundDevice() override;  // stops SDL's thread before any buffer can go away

  std::unique_ptr<PeriodicTask> startPeriodic(std::function<void()> task) override;
  // Frames per block that SDL asks for (the device's latency step).
  std::uint32_t blockFrames() const { return blockFrames_; }

 private:
  class Session;
  SdlSoundDevice() = default;
  static void fill(void* self, std::uint8_t* stream, int bytes);

  std::unique_ptr<Session> session_;
  std::uint32_t blockFrames_ = 0;
};

}  // namespace morvanta
