/*
 * Loads SDL2 on first demand into a process-wide function table and supplies the mutex guarding
 * SDL's subsystem counts and hints.
 */
#include "platform/sdl/sdl_library.h"

#include <string>
#include <vector>

#include "platform/late_table.h"

namespace morvanta {
namespace {

enum Library { SDL };

bool bindAll(const std::vector<SharedLibrary>& libraries, SdlLibrary& table, std::string& error) {
#define MORVANTA_SDL_BIND(name) MORVANTA_LATE_BIND(SDL, name)
  MORVANTA_SDL_FUNCTIONS(MORVANTA_SDL_BIND)
#undef MORVANTA_SDL_BIND
  return true;
}

}  // namespace

const SdlLibrary* sdlLibrary() {
  // A local static: initialised once, with concurrent first callers waiting.
  static const LateTable<SdlLibrary> loaded =
      loadLateTable<SdlLibrary>({MORVANTA_SONAME_SDL2}, bindAll, "sound is off: ");
  return loaded.get();
}

std::mutex& sdlSubsystemMutex() {
  static std::mutex subsystems;
  return subsystems;
}

}  // namespace morvanta
