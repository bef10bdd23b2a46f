#include "platform/sound/ffmpeg_util_library.h"

#include <iostream>
#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace morvanta {
namespace {

struct LoadedUtil {
  std::optional<SharedLibrary> avutil, swresample;
  FfmpegUtilLibrary table;
  bool complete = false;
};

bool openAll(LoadedUtil& loaded, std::string& error) {
  return (loaded.avutil = SharedLibrary::open(MORVANTA_SONAME_AVUTIL, error)) &&
         (loaded.swresample = SharedLibrary::open(MORVANTA_SONAME_SWRESAMPLE, error));
}

bool bindAll(LoadedUtil& loaded, std::string& error) {
#define MORVANTA_FFUTIL_BIND(library, name)              \
  if (!loaded.library->bind(loaded.table.name, #name)) { \
    error = "no " #name " in " #library;                 \
    return false;                                        \
  }
  MORVANTA_FFUTIL_FUNCTIONS(MORVANTA_FFUTIL_BIND)
#undef MORVANTA_FFUTIL_BIND
  return true;
}

LoadedUtil load() {
  LoadedUtil loaded;
  std::string error;
  loaded.complete = openAll(loaded, error) && bindAll(loaded, error);
  if (!loaded.complete) std::cerr << "morvanta: sounds cannot be mixed: " << error << std::endl;
  return loaded;
}

}  // namespace

const FfmpegUtilLibrary* ffmpegUtilLibrary() {
  static const LoadedUtil loaded = load();
  return loaded.complete ? &loaded.table : nullptr;
}

}  // namespace morvanta
