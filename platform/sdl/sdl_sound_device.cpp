// The one file that talks to SDL.
#include "platform/sdl/sdl_sound_device.h"

#include <dlfcn.h>

#include <chrono>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/sdl_library.h"
#include "platform/sound/periodic_thread.h"
#include "platform/startup_trace.h"

namespace morvanta {
namespace {

constexpr Uint16 kBlockFrames = 1024;

// alsa-lib writes its probing of absent cards ("cannot find card '0'", ...) straight to
// standard error. SDL loads the library at run time; loaded first, its error handler can be
// set to say nothing. The library stays loaded, as SDL keeps it too.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaProbing() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&quietAlsa);
}

}  // namespace

// The audio subsystem and one open device; closing waits for a callback in progress.
class SdlSoundDevice::Session {
 public:
  static std::unique_ptr<Session> open(SdlSoundDevice& owner, bool dummy) {
    if (dummy) sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool initialised = sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (dummy) sdl().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) return nullptr;
    SDL_AudioSpec want{};
    want.freq = int(kMixRate);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlSoundDevice::fill;
    want.userdata = &owner;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID id = sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0) {
      sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    return std::unique_ptr<Session>(new Session(id, got.samples));
  }

  static std::unique_ptr<Session> openAny(SdlSoundDevice& owner, bool dummyFallback) {
    if (!sdlLibrary()) return nullptr;
    const std::lock_guard subsystems(sdlSubsystemMutex());
    // SDL would catch SIGINT and SIGTERM for an event loop the engine does not run: the
    // program could then no longer be stopped by them.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silenceAlsaProbing();
    std::unique_ptr<Session> session = open(owner, false);
    if (!session && dummyFallback) {
      // One write for the whole line: the start-up trace writes from another thread.
      std::cerr << ("morvanta: sound is off: " + std::string(sdl().SDL_GetError()) + "\n")
                << std::flush;
      session = open(owner, true);
    }
    return session;
  }

  ~Session() {
    const std::lock_guard subsystems(sdlSubsystemMutex());
    sdl().SDL_CloseAudioDevice(id_);
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void start() { sdl().SDL_PauseAudioDevice(id_, 0); }
  std::uint32_t frames() const { return frames_; }

 private:
  Session(SDL_AudioDeviceID id, std::uint32_t frames) : id_(id), frames_(frames) {}
  SDL_AudioDeviceID id_;
  std::uint32_t frames_;
};

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::open(bool dummyFallback) {
  std::unique_ptr<SdlSoundDevice> device(new SdlSoundDevice());
  device->session_ = Session::openAny(*device, dummyFallback);
  if (!device->session_) return nullptr;
  device->blockFrames_ = device->session_->frames();
  device->output_ = Output::Sdl;
  device->session_->start();
  return device;
}

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::openInBackground(StartupTrace* trace, bool trySdl) {
  std::unique_ptr<SdlSoundDevice> device(new SdlSoundDevice());
  device->trace_ = trace;
  SdlSoundDevice& d = *device;
  d.opener_ = std::jthread([&d, trySdl](std::stop_token stop) {
    if (d.trace_) d.trace_->awaitBackgroundStart();
    d.openOutput(trySdl && !stop.stop_requested());
  });
  d.ownClock_ = std::jthread([&d](std::stop_token stop) { d.standIn(stop); });
  return device;
}

SdlSoundDevice::~SdlSoundDevice() {
  ownClock_ = {};  // asks the clock to stop and joins it
  // An open still held back is given up; one in progress finishes first.
  opener_.request_stop();
  if (trace_) trace_->startBackground();
  opener_ = {};
  session_.reset();
}

void SdlSoundDevice::openOutput(bool trySdl) {
  std::unique_ptr<Session> session = trySdl ? Session::openAny(*this, true) : nullptr;
  {
    const std::lock_guard lock(outputMutex_);
    if (session && output_ == Output::Opening) {
      blockFrames_ = session->frames();
      session_ = std::move(session);
      output_ = Output::Sdl;
      session_->start();
    } else {
      openFailed_ = true;
    }
  }
  outputSettled_.notify_all();
  // Too late: the device's own clock has taken over, and the session closes here.
  session.reset();
  if (trace_ && !openFailed_) trace_->mark("sound output open");
}

// Waits for SDL; when it does not come, runs the mix on the wall clock, one block at a
// time, so that played sounds advance and end as they would on a real output.
void SdlSoundDevice::standIn(std::stop_token stop) {
  std::unique_lock lock(outputMutex_);
  outputSettled_.wait_for(lock, stop, std::chrono::milliseconds(kOutputWaitMs),
                          [this] { return output_ != Output::Opening || openFailed_; });
  if (stop.stop_requested() || output_ == Output::Sdl) return;
  output_ = Output::OwnClock;
  blockFrames_ = kBlockFrames;
  outputSettled_.notify_all();
  if (trace_) trace_->mark("sound output missing: the device's own clock stands in");
  std::vector<float> block(std::size_t(kBlockFrames) * 2);
  const auto period = std::chrono::microseconds(std::int64_t(kBlockFrames) * 1000000 / kMixRate);
  auto next = std::chrono::steady_clock::now();
  while (!stop.stop_requested()) {
    lock.unlock();
    mixBlock(block);
    lock.lock();
    next += period;
    outputSettled_.wait_until(lock, stop, next, [] { return false; });
  }
}

bool SdlSoundDevice::waitForOutput(std::uint32_t limitMs) const {
  if (trace_) trace_->startBackground();
  std::unique_lock lock(outputMutex_);
  outputSettled_.wait_for(lock, std::chrono::milliseconds(limitMs),
                          [this] { return output_ != Output::Opening; });
  return output_ == Output::Sdl;
}

std::uint32_t SdlSoundDevice::blockFrames() const {
  const std::lock_guard lock(outputMutex_);
  return blockFrames_;
}

void SdlSoundDevice::fill(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlSoundDevice*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  device->mixBlock(std::span<float>(samples, std::size_t(bytes) / sizeof(float)));
}

std::unique_ptr<PeriodicTask> SdlSoundDevice::startPeriodic(std::function<void()> task) {
  return std::make_unique<PeriodicThread>(std::move(task));
}

}  // namespace morvanta
