/*
 * Binds each function named in MORVANTA_CODEC_FUNCTIONS from the avcodec, avformat and swscale
 * libraries into one CodecLibrary table, loaded once on the first call to codecLibrary() and null
 * afterwards if loading failed.
 */
#include "media/audio/codec_library.h"

#include <string>
#include <vector>

#include "platform/late_table.h"

namespace morvanta {
namespace {

enum Library { avcodec, avformat, swscale };  // in the order opened

bool bindAll(const std::vector<SharedLibrary>& libraries, CodecLibrary& table, std::string& error) {
  MORVANTA_CODEC_FUNCTIONS(MORVANTA_LATE_BIND)
  return true;
}

}  // namespace

const CodecLibrary* codecLibrary() {
  static const LateTable<CodecLibrary> loaded = loadLateTable<CodecLibrary>(
      {MORVANTA_SONAME_AVCODEC, MORVANTA_SONAME_AVFORMAT, MORVANTA_SONAME_SWSCALE}, bindAll,
      "compressed sounds and movies cannot be played: ");
  return loaded.get();
}

}  // namespace morvanta
