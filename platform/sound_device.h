#pragma once
// The software sound device: secondary buffers with play and write cursors, a loop flag,
// a status and a volume in hundredths of a decibel, mixed by one output stage into the
// machine's audio output (desktop) or into a sink that advances with the virtual clock
// (headless). Other producers (the MIDI synthesizer) add their frames to the same mix.

#include <cstdint>
#include <functional>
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

// Status bits of a secondary buffer.
inline constexpr std::uint32_t kBufferPlaying = 0x1;
inline constexpr std::uint32_t kBufferLost = 0x2;

// Attenuation limits in hundredths of a decibel; kVolumeSilent mutes the buffer.
inline constexpr std::int32_t kVolumeSilent = -10000;
inline constexpr std::int32_t kVolumeFull = 0;

// How often a streaming task runs, in (real or virtual) milliseconds.
inline constexpr std::uint32_t kStreamPollMs = 5;

// A secondary buffer: a ring of PCM bytes in its own format that the output stage reads
// at its play cursor. Every operation is safe to call from any thread.
class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;

  virtual PcmFormat format() const = 0;
  virtual std::uint32_t size() const = 0;
  // kBufferPlaying and kBufferLost bits.
  virtual std::uint32_t status() const = 0;
  // Makes a lost buffer usable again; a software buffer is never lost.
  virtual bool restore() = 0;

  // Copies `bytes` into the buffer starting at `offset`, continuing at 0 when the range
  // runs past the end (the two regions of a lock). False, with nothing written, when the
  // offset is outside the buffer or the bytes do not fit in it.
  virtual bool write(std::uint32_t offset, std::span<const std::uint8_t> bytes) = 0;
  // The same for `count` bytes of the format's silence.
  virtual bool writeSilence(std::uint32_t offset, std::uint32_t count) = 0;

  // Plays from the current position; a buffer played once stops by itself at its end
  // (and stands at 0 again), a looping one wraps around.
  virtual bool play(bool looping) = 0;
  virtual bool stop() = 0;
  virtual bool setCurrentPosition(std::uint32_t offset) = 0;
  // The byte offset the output stage reads next.
  virtual std::uint32_t playCursor() const = 0;
  // The first byte that is safe to write: the end of what the output stage has taken.
  virtual std::uint32_t writeCursor() const = 0;

  // kVolumeSilent..kVolumeFull; anything else is refused.
  virtual bool setVolume(std::int32_t hundredthsOfDb) = 0;
  virtual std::int32_t volume() const = 0;
};

// A task the device runs every kStreamPollMs until the handle is destroyed. Destroying the
// handle waits for a run in progress and guarantees no further run.
class PeriodicTask {
 public:
  virtual ~PeriodicTask() = default;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // The renderer stays attached until detached; the device never owns it. Detaching waits
  // for a block being mixed, so it must not be called from inside renderAdd.
  virtual void attachRenderer(SoundRenderer* renderer) = 0;
  virtual void detachRenderer(SoundRenderer* renderer) = 0;

  // The primary format: PCM, 1 or 2 channels, 8 or 16 bits, 8000..192000 Hz; anything else
  // is refused. It records what the engine asked for; the mix itself always runs at kMixRate.
  virtual bool setPrimaryFormat(const PcmFormat& format) = 0;
  virtual PcmFormat primaryFormat() const = 0;

  // A stopped buffer at offset 0, full volume, filled with silence; null for a format the
  // device cannot play (see setPrimaryFormat) or a size that is not a positive multiple of
  // the block alignment. The buffer must be destroyed before the device.
  virtual std::unique_ptr<SoundBuffer> createBuffer(const PcmFormat& format,
                                                    std::uint32_t bytes) = 0;

  // Runs `task` every kStreamPollMs: on a thread of its own (desktop), or on the caller of
  // the headless device's advanceTo at every kStreamPollMs of virtual time.
  virtual std::unique_ptr<PeriodicTask> startPeriodic(std::function<void()> task) = 0;

  // True when the device plays on the wall clock (desktop): slow preparations, such as
  // reading an instrument set, may then go on in the background and join the mix when
  // done. A device on a virtual clock (headless) needs everything ready by the time the
  // call that asked for it returns, so that a run mixes the same bytes every time.
  virtual bool playsInRealTime() const { return false; }
};

}  // namespace morvanta
