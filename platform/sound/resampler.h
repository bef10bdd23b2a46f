#pragma once
// Converts a buffer's PCM (8 or 16 bits, its own rate) into float frames at the mix rate,
// keeping the buffer's channel count. A stream converter: input may be fed in pieces of
// any size and the output is the same as for one piece.

#include <cstdint>
#include <memory>

#include "platform/pcm_format.h"

namespace morvanta {

class Resampler {
 public:
  // Null when the format cannot be converted. The converter itself is made when first
  // needed (see ready()), so that making a buffer does not load the resampling library.
  static std::unique_ptr<Resampler> create(const PcmFormat& in, std::uint32_t outRate);
  virtual ~Resampler() = default;

  // Makes the converter if it is not made yet; false when it cannot be (the resampling
  // library is missing), and nothing can then be converted.
  virtual bool ready() = 0;

  // Converts `inFrames` frames; writes at most `outCapacity` frames to `out` (interleaved,
  // the input's channel count) and keeps the rest for the next call. Returns frames written.
  virtual int convert(const std::uint8_t* in, int inFrames, float* out, int outCapacity) = 0;
  // Writes what the converter still holds once the input has ended.
  virtual int flush(float* out, int outCapacity) = 0;
  // Forgets everything held, as after create.
  virtual void reset() = 0;
};

}  // namespace morvanta
