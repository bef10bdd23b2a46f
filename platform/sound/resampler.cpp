// The one file of the output stage that talks to libswresample.
#include "platform/sound/resampler.h"

#include "platform/sound/ffmpeg_util_library.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace morvanta {
namespace {

// swr_free takes the address of the pointer and clears it, so it is given the address of the local
// copy.
struct SwrFree {
  void operator()(SwrContext* c) const { ffutil().swr_free(&c); }
};
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;

// The converter takes 8-bit unsigned or 16-bit signed samples at the input's own rate and gives
// float at outRate, using the default layout for the input's channel count on both sides.
SwrPtr makeContext(const PcmFormat& in, std::uint32_t outRate) {
  AVChannelLayout layout;
  ffutil().av_channel_layout_default(&layout, in.channels);
  const AVSampleFormat inFormat = in.bitsPerSample == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16;
  SwrContext* raw = nullptr;
  const int rc =
      ffutil().swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_FLT, int(outRate), &layout,
                                   inFormat, int(in.samplesPerSecond), 0, nullptr);
  // Released on every path, before the result is checked.
  ffutil().av_channel_layout_uninit(&layout);
  SwrPtr ctx(raw);
  // Wrapping raw before the check means a context that fails swr_init is still freed by SwrPtr.
  if (rc < 0 || !ctx || ffutil().swr_init(ctx.get()) < 0) return nullptr;
  return ctx;
}

class SwrResampler final : public Resampler {
 public:
  SwrResampler(const PcmFormat& in, std::uint32_t outRate) : in_(in), outRate_(outRate) {}

  // The first call makes the context. failed_ keeps a failure from being retried on every block.
  bool ready() override {
    if (!ctx_ && !failed_) {
      // When the library table cannot be loaded, no context is attempted, so ffutil() is never
      // dereferenced.
      ctx_ = ffmpegUtilLibrary() ? makeContext(in_, outRate_) : nullptr;
      failed_ = !ctx_;
    }
    return ctx_ != nullptr;
  }

  int convert(const std::uint8_t* in, int inFrames, float* out, int outCapacity) override {
    if (!ready()) return 0;
    // A null input would mean "flush": point at something even when there is nothing.
    static constexpr std::uint8_t kNothing = 0;
    const std::uint8_t* source = inFrames > 0 ? in : &kNothing;
    auto* target = reinterpret_cast<std::uint8_t*>(out);
    const int n = ffutil().swr_convert(ctx_.get(), &target, outCapacity, &source, inFrames);
    // A conversion error counts as no frames written.
    return n < 0 ? 0 : n;
  }

  int flush(float* out, int outCapacity) override {
    // No call to ready() is needed here: a converter that was never made holds nothing to flush.
    if (!ctx_) return 0;
    auto* target = reinterpret_cast<std::uint8_t*>(out);
    const int n = ffutil().swr_convert(ctx_.get(), &target, outCapacity, nullptr, 0);
    return n < 0 ? 0 : n;
  }

  void reset() override {
    // A converter not made yet holds nothing.
    if (!ctx_) return;
    // If remaking fails, the old context is kept rather than leaving the buffer with no converter.
    if (SwrPtr fresh = makeContext(in_, outRate_)) ctx_ = std::move(fresh);
  }

 private:
  PcmFormat in_;
  std::uint32_t outRate_;
  SwrPtr ctx_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<Resampler> Resampler::create(const PcmFormat& in, std::uint32_t outRate) {
  // These are the only sample layouts makeContext maps; the rate is not checked here.
  if (in.channels < 1 || in.channels > 2) return nullptr;
  if (in.bitsPerSample != 8 && in.bitsPerSample != 16) return nullptr;
  return std::make_unique<SwrResampler>(in, outRate);
}

}  // namespace morvanta
