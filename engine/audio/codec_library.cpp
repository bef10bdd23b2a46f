/*
 * Loads the three FFmpeg libraries once, on the first call to codecLibrary, and binds every
 * function MORVANTA_CODEC_FUNCTIONS lists into one table. If any library fails to open or any
 * function is missing, one message goes to standard error and callers always get nullptr.
 */
#include "engine/audio/codec_library.h"

#include <iostream>
#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace morvanta {
namespace {

struct LoadedCodecs {
  std::optional<SharedLibrary> avcodec, avformat, swscale;
  CodecLibrary table;
  bool complete = false;
};

bool openAll(LoadedCodecs& loaded, std::string& error) {
  // Opens in order and stops at the first failure, which leaves its reason in `error`; libraries
  // opened before it stay held in `loaded`.
  return (loaded.avcodec = SharedLibrary::open(MORVANTA_SONAME_AVCODEC, error)) &&
         (loaded.avformat = SharedLibrary::open(MORVANTA_SONAME_AVFORMAT, error)) &&
         (loaded.swscale = SharedLibrary::open(MORVANTA_SONAME_SWSCALE, error));
}

bool bindAll(LoadedCodecs& loaded, std::string& error) {
#define MORVANTA_CODEC_BIND(library, name)               \
  if (!loaded.library->bind(loaded.table.name, #name)) { \
    error = "no " #name " in " #library;                 \
    return false;                                        \
  }
  // Each listed (library, name) pair expands to one bind, and the first missing symbol names
  // itself and its library.
  MORVANTA_CODEC_FUNCTIONS(MORVANTA_CODEC_BIND)
#undef MORVANTA_CODEC_BIND
  return true;
}

LoadedCodecs load() {
  LoadedCodecs loaded;
  std::string error;
  loaded.complete = openAll(loaded, error) && bindAll(loaded, error);
  if (!loaded.complete)
    std::cerr << "morvanta: compressed sounds and movies cannot be played: " << error << std::endl;
  return loaded;
}

}  // namespace

const CodecLibrary* codecLibrary() {
  // A function-local static, so loading happens once even with concurrent first callers and a
  // failure is never retried; the table lives for the whole program.
  static const LoadedCodecs loaded = load();
  return loaded.complete ? &loaded.table : nullptr;
}

}  // namespace morvanta
