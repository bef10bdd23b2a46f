#pragma once
// The desktop sound device: the software output stage played through an SDL2 audio
// device, mixed on SDL's audio thread; streaming tasks get threads of their own.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/sound/software_sound_device.h"

namespace morvanta {

class StartupTrace;

class SdlSoundDevice final : public SoftwareSoundDevice {
 public:
  // Opens the default output (SDL_AUDIODRIVER picks the driver). When no real output can
  // be opened and `dummyFallback` is set, SDL's dummy driver stands in, so that cursors
  // still move with the clock on a machine without sound. Null when nothing opens.
  static std::unique_ptr<SdlSoundDevice> open(bool dummyFallback);
  // Returns at once and opens the output on a thread of its own (SDL's probing of the
  // sound system takes a tenth of a second or more), the default output first, then SDL's
  // dummy driver. Buffers and renderers work at once; until the output runs their cursors
  // stand still, so whatever was asked to play waits for it and starts with it. When no
  // output runs within kOutputWaitMs (none opens, or opening hangs), a clock of the
  // device's own takes the mix at the pace of the wall clock, so that sounds still end.
  // `trace`, when given, must outlive the device. Without `trySdl` the device's own clock
  // takes over at once, as on a machine where SDL opens nothing at all.
  static std::unique_ptr<SdlSoundDevice> openInBackground(StartupTrace* trace = nullptr,
                                                          bool trySdl = true);
  ~SdlSoundDevice() override;  // stops every mixing thread before any buffer can go away

  std::unique_ptr<PeriodicTask> startPeriodic(std::function<void()> task) override;
  bool playsInRealTime() const override { return true; }

  // Waits until the output is settled, SDL's or the stand-in clock, at most `limitMs`.
  // True when SDL runs it.
  bool waitForOutput(std::uint32_t limitMs) const;
  // Frames per block that the output asks for (the device's latency step); 0 while opening.
  std::uint32_t blockFrames() const;

  // How long what plays waits for SDL before the device's own clock takes over.
  static constexpr std::uint32_t kOutputWaitMs = 5000;

 private:
  class Session;
  enum class Output { Opening, Sdl, OwnClock };

  SdlSoundDevice() = default;
  static void fill(void* self, std::uint8_t* stream, int bytes);
  void openOutput(bool trySdl);
  void standIn(std::stop_token stop);

  mutable std::mutex outputMutex_;
  mutable std::condition_variable_any outputSettled_;
  Output output_ = Output::Opening;
  bool openFailed_ = false;
  std::unique_ptr<Session> session_;
  std::uint32_t blockFrames_ = 0;
  StartupTrace* trace_ = nullptr;
  std::jthread opener_;
  std::jthread ownClock_;
};

}  // namespace morvanta
