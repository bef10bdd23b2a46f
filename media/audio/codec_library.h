#pragma once
// FFmpeg's demuxers, decoders and picture scaler, bound when the first compressed sound or
// movie is opened (or ahead of it, on a thread of the caller's; see platform/shared_library.h
// for why). FFmpeg's utility and resampling libraries have a table of their own
// (platform/sound/ffmpeg_util_library.h), which the sound output shares.
//
// The engine's FFmpeg code calls these through the table: `codecs.avcodec_open2(...)`.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace morvanta {

// Each function the engine calls, with the library that holds it.
#define MORVANTA_CODEC_FUNCTIONS(X)         \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_unref)               \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_find_decoder)          \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, avcodec_send_packet)           \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_read_frame)                \
  X(avformat, avformat_alloc_context)       \
  X(avformat, avformat_close_input)         \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_open_input)          \
  X(avformat, avio_alloc_context)           \
  X(avformat, avio_context_free)            \
  X(swscale, sws_freeContext)               \
  X(swscale, sws_getCachedContext)          \
  X(swscale, sws_scale)

struct CodecLibrary {
#define MORVANTA_CODEC_SLOT(library, name) decltype(&::name) name = nullptr;
  MORVANTA_CODEC_FUNCTIONS(MORVANTA_CODEC_SLOT)
#undef MORVANTA_CODEC_SLOT
};

// The table, loaded by the first caller while any others wait; null when the libraries
// cannot be loaded (said once on standard error), and every open then fails as for data
// nothing can decode.
const CodecLibrary* codecLibrary();

// The table, for code that runs only once an open has succeeded (so it is loaded).
inline const CodecLibrary& codecs() {
  return *codecLibrary();
}

}  // namespace morvanta
