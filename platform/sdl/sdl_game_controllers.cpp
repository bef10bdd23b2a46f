#include "platform/sdl/sdl_game_controllers.h"

#include <iostream>
#include <map>
#include <mutex>

#include "platform/sdl/sdl_controller_buttons.h"
#include "platform/sdl/sdl_library.h"

namespace morvanta {
namespace {

// SDL's controller subsystem, which brings the joystick and event subsystems with it and
// no video: SDL opens no connection to the display and leaves the window's input alone.
class ControllerSubsystem {
 public:
  enum class Start { Started, Busy, Failed };

  ControllerSubsystem() = default;
  ~ControllerSubsystem() {
    if (!started_) return;
    const std::lock_guard subsystems(sdlSubsystemMutex());
    sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  ControllerSubsystem(const ControllerSubsystem&) = delete;
  ControllerSubsystem& operator=(const ControllerSubsystem&) = delete;

  // Busy while the sound output's thread is starting SDL's audio, which may take seconds
  // on a machine whose sound server does not answer: the main thread does not wait for it.
  Start start() {
    if (!sdlLibrary()) return Start::Failed;
    std::unique_lock subsystems(sdlSubsystemMutex(), std::try_to_lock);
    if (!subsystems.owns_lock()) return Start::Busy;
    // SDL's event subsystem would catch SIGINT and SIGTERM for an event loop the engine
    // does not run: the program could then no longer be stopped by them.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      std::cerr << "morvanta: game controllers are off: " << sdl().SDL_GetError() << std::endl;
      return Start::Failed;
    }
    started_ = true;
    return Start::Started;
  }
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

struct CloseController {
  void operator()(SDL_GameController* controller) const {
    sdl().SDL_GameControllerClose(controller);
  }
};
using OpenController = std::unique_ptr<SDL_GameController, CloseController>;

}  // namespace

struct SdlGameControllers::State {
  ControllerSubsystem subsystem;  // first, so that it ends after the controllers close
  bool off = false;
  std::map<SDL_JoystickID, OpenController> open;
  ControllerButtons buttons;

  bool started();
  void handle(const SDL_Event& event, std::uint32_t nowMs, std::vector<ControllerInput>& out);
  void attach(int deviceIndex);
  void detach(SDL_JoystickID id, std::vector<ControllerInput>& out);
};

SdlGameControllers::SdlGameControllers() : state_(std::make_unique<State>()) {}

SdlGameControllers::~SdlGameControllers() = default;

std::vector<ControllerInput> SdlGameControllers::pump(std::uint32_t nowMs) {
  std::vector<ControllerInput> inputs;
  if (!state_->started()) return inputs;
  // One pump, then SDL's queue emptied without pumping again for each event.
  sdl().SDL_PumpEvents();
  constexpr int kBatch = 32;
  SDL_Event events[kBatch];
  int count = kBatch;
  while (count == kBatch) {
    count = sdl().SDL_PeepEvents(events, kBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) state_->handle(events[i], nowMs, inputs);
  }
  if (std::optional<ControllerInput> repeat = state_->buttons.repeat(nowMs)) {
    inputs.push_back(*repeat);
  }
  return inputs;
}

std::size_t SdlGameControllers::attached() const {
  return state_->open.size();
}

bool SdlGameControllers::off() const {
  return state_->off;
}

bool SdlGameControllers::State::started() {
  if (off) return false;
  if (subsystem.started()) return true;
  switch (subsystem.start()) {
    case ControllerSubsystem::Start::Started:
      return true;
    case ControllerSubsystem::Start::Busy:
      return false;
    case ControllerSubsystem::Start::Failed:
      break;
  }
  off = true;
  return false;
}

// Every event SDL queued is taken, so that the joystick and audio events nobody here
// reads do not pile up.
void SdlGameControllers::State::handle(const SDL_Event& event, std::uint32_t nowMs,
                                       std::vector<ControllerInput>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      attach(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      detach(event.cdevice.which, out);
      break;
    default:
      if (std::optional<ControllerInput> input = buttons.take(event, nowMs)) out.push_back(*input);
      break;
  }
}

// SDL announces the controllers present when the subsystem starts, and each one plugged in
// later, by its device index.
void SdlGameControllers::State::attach(int deviceIndex) {
  OpenController controller(sdl().SDL_GameControllerOpen(deviceIndex));
  if (!controller) {
    std::cerr << "morvanta: a game controller cannot be used: " << sdl().SDL_GetError()
              << std::endl;
    return;
  }
  const SDL_JoystickID id =
      sdl().SDL_JoystickInstanceID(sdl().SDL_GameControllerGetJoystick(controller.get()));
  // Opening one already open only adds to SDL's count, which the handle given back here
  // takes away again.
  open.try_emplace(id, std::move(controller));
}

// A controller pulled out with a button down leaves no key held.
void SdlGameControllers::State::detach(SDL_JoystickID id, std::vector<ControllerInput>& out) {
  const std::vector<ControllerInput> releases = buttons.removed(id);
  out.insert(out.end(), releases.begin(), releases.end());
  open.erase(id);
}

}  // namespace morvanta
