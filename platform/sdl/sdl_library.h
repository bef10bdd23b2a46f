#pragma once
// SDL, bound by the thread that opens the sound output, or by the game controllers' first
// look a second after the window's start, whichever comes first (see
// platform/shared_library.h for why): the window and the first picture do not wait for it.
//
// The sound device and the game controllers call it through the table:
// `sdl().SDL_OpenAudioDevice(...)`.

#include <SDL.h>

#include <mutex>

namespace morvanta {

#define MORVANTA_SDL_FUNCTIONS(X)  \
  X(SDL_CloseAudioDevice)          \
  X(SDL_GameControllerClose)       \
  X(SDL_GameControllerGetJoystick) \
  X(SDL_GameControllerOpen)        \
  X(SDL_GetError)                  \
  X(SDL_InitSubSystem)             \
  X(SDL_JoystickInstanceID)        \
  X(SDL_OpenAudioDevice)           \
  X(SDL_PauseAudioDevice)          \
  X(SDL_PeepEvents)                \
  X(SDL_PumpEvents)                \
  X(SDL_QuitSubSystem)             \
  X(SDL_ResetHint)                 \
  X(SDL_SetHint)                   \
  X(SDL_SetHintWithPriority)

struct SdlLibrary {
#define MORVANTA_SDL_SLOT(name) decltype(&::name) name = nullptr;
  MORVANTA_SDL_FUNCTIONS(MORVANTA_SDL_SLOT)
#undef MORVANTA_SDL_SLOT
};

// The table, loaded by the first caller while any others wait; null when SDL cannot be
// loaded (said once on standard error), and no SDL output opens.
const SdlLibrary* sdlLibrary();

// The table, for code that runs only once SDL was loaded.
inline const SdlLibrary& sdl() {
  return *sdlLibrary();
}

// SDL counts the users of each subsystem, and sets its hints, without a lock of its own:
// the sound device's thread and the game controllers on the main thread start and stop
// theirs, and set hints, only while holding this. Process-wide, as SDL's counts are.
std::mutex& sdlSubsystemMutex();

}  // namespace morvanta
