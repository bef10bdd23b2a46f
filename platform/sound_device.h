#pragma once
// The software sound device: secondary buffers with play and write cursors, a loop flag,
// a status and a volume in hundredths of a decibel, mixed by one output stage into the
// machine's audio output (desktop) or into a sink that advances with the virtual clock
// (headless). Other producers (the MIDI synthesizer) add their frames to the same mix.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/pcm_format.h"

namespace morvanta {

// Something that adds its own sound to every block the device mixes, at the device's
// output rate (kMixRate, stereo, interleaved float in -1..1). Called on the mixing thread
// (desktop) or on the main thread as virtual time passes (headless).
class SoundRenderer {
 public:
  virtual ~SoundRenderer() = default;
  virtual void renderAdd(std::span<float> interleavedStereo) = 0;
};

inline constexpr std::uint32_t kMixRate = 44100;

class SoundBuffer;  // a secondary buffer; declared by the device's implementation

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // The renderer stays attached until detached; the device never owns it.
  virtual void attachRenderer(SoundRenderer* renderer) = 0;
  virtual void detachRenderer(SoundRenderer* renderer) = 0;
};

}  // namespace morvanta
