// The one file that talks to SDL.
#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>
#include <dlfcn.h>

#include <iostream>
#include <span>

#include "platform/sound/periodic_thread.h"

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
    if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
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
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    return std::unique_ptr<Session>(new Session(id, got.samples));
  }

  ~Session() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void start() { SDL_PauseAudioDevice(id_, 0); }
  std::uint32_t frames() const { return frames_; }

 private:
  Session(SDL_AudioDeviceID id, std::uint32_t frames) : id_(id), frames_(frames) {}
  SDL_AudioDeviceID id_;
  std::uint32_t frames_;
};

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::open(bool dummyFallback) {
  std::unique_ptr<SdlSoundDevice> device(new SdlSoundDevice());
  // SDL would catch SIGINT and SIGTERM for an event loop the engine does not run: the
  // program could then no longer be stopped by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  silenceAlsaProbing();
  device->session_ = Session::open(*device, false);
  if (!device->session_ && dummyFallback) {
    std::cerr << "morvanta: sound is off: " << SDL_GetError() << std::endl;
    device->session_ = Session::open(*device, true);
  }
  if (!device->session_) return nullptr;
  device->blockFrames_ = device->session_->frames();
  device->session_->start();
  return device;
}

SdlSoundDevice::~SdlSoundDevice() {
  session_.reset();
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
