#pragma once
// FFmpeg's utility and resampling libraries, bound when the first sound is made or the
// first compressed sound or movie is opened (see platform/shared_library.h for why): linked
// as usual they bring a dozen libraries of their own (VA-API, VDPAU, OpenCL, ...) into every
// start.
//
// Callers use the table: `ffutil().swr_convert(...)`.

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace morvanta {

// Each function called, with the library that holds it.
#define MORVANTA_FFUTIL_FUNCTIONS(X)   \
  X(avutil, av_channel_layout_compare) \
  X(avutil, av_channel_layout_copy)    \
  X(avutil, av_channel_layout_default) \
  X(avutil, av_channel_layout_uninit)  \
  X(avutil, av_frame_alloc)            \
  X(avutil, av_frame_free)             \
  X(avutil, av_frame_unref)            \
  X(avutil, av_free)                   \
  X(avutil, av_freep)                  \
  X(avutil, av_log_set_level)          \
  X(avutil, av_malloc)                 \
  X(avutil, av_rescale)                \
  X(avutil, av_rescale_q)              \
  X(swresample, swr_alloc_set_opts2)   \
  X(swresample, swr_convert)           \
  X(swresample, swr_free)              \
  X(swresample, swr_get_out_samples)   \
  X(swresample, swr_init)

struct FfmpegUtilLibrary {
#define MORVANTA_FFUTIL_SLOT(library, name) decltype(&::name) name = nullptr;
  MORVANTA_FFUTIL_FUNCTIONS(MORVANTA_FFUTIL_SLOT)
#undef MORVANTA_FFUTIL_SLOT
};

// The table, loaded by the first caller while any others wait; null when the libraries
// cannot be loaded (said once on standard error): no sound can then be mixed, and no
// compressed sound or movie opens.
const FfmpegUtilLibrary* ffmpegUtilLibrary();

// The table, for code that runs only once it was found loaded.
inline const FfmpegUtilLibrary& ffutil() {
  return *ffmpegUtilLibrary();
}

}  // namespace morvanta
