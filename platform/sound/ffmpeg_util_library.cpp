/*
 * Loads libavutil and libswresample on first demand into one process-wide function table.
 */
#include "platform/sound/ffmpeg_util_library.h"

#include <string>
#include <vector>

#include "platform/late_table.h"

namespace morvanta {
namespace {

enum Library { avutil, swresample };  // in the order opened

bool bindAll(const std::vector<SharedLibrary>& libraries, FfmpegUtilLibrary& table,
             std::string& error) {
  MORVANTA_FFUTIL_FUNCTIONS(MORVANTA_LATE_BIND)
  return true;
}

}  // namespace

const FfmpegUtilLibrary* ffmpegUtilLibrary() {
  // Initialised by the first caller only; every later call reuses the result.
  static const LateTable<FfmpegUtilLibrary> loaded = loadLateTable<FfmpegUtilLibrary>(
      {MORVANTA_SONAME_AVUTIL, MORVANTA_SONAME_SWRESAMPLE}, bindAll, "sounds cannot be mixed: ");
  return loaded.get();
}

}  // namespace morvanta
