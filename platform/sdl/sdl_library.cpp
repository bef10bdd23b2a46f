#include "platform/sdl/sdl_library.h"

#include <iostream>
#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace morvanta {
namespace {

struct LoadedSdl {
  std::optional<SharedLibrary> library;
  SdlLibrary table;
  bool complete = false;
};

bool bindAll(LoadedSdl& loaded, std::string& error) {
#define MORVANTA_SDL_BIND(name)                          \
  if (!loaded.library->bind(loaded.table.name, #name)) { \
    error = "no " #name " in SDL";                       \
    return false;                                        \
  }
  MORVANTA_SDL_FUNCTIONS(MORVANTA_SDL_BIND)
#undef MORVANTA_SDL_BIND
  return true;
}

LoadedSdl load() {
  LoadedSdl loaded;
  std::string error;
  loaded.library = SharedLibrary::open(MORVANTA_SONAME_SDL2, error);
  loaded.complete = loaded.library && bindAll(loaded, error);
  if (!loaded.complete) std::cerr << "morvanta: sound is off: " << error << std::endl;
  return loaded;
}

}  // namespace

const SdlLibrary* sdlLibrary() {
  static const LoadedSdl loaded = load();
  return loaded.complete ? &loaded.table : nullptr;
}

}  // namespace morvanta
