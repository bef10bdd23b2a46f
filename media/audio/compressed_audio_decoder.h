#pragma once
// Decodes compressed sound data (anything FFmpeg reads: WMA, MP3, Ogg Vorbis, Opus, FLAC,
// AAC) held in memory, on demand: the mixer sets a decode time and asks for everything
// up to that time. Nothing is decoded ahead of demand or in the background.
// Times are in 100-ns units.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/pcm_format.h"

namespace morvanta {

class CompressedAudioDecoder {
 public:
  // Never null; isOpen() is false when the data could not be opened as audio.
  // The decoder keeps the bytes alive for its whole life.
  static std::unique_ptr<CompressedAudioDecoder> open(std::vector<std::uint8_t> data);
  virtual ~CompressedAudioDecoder() = default;

  virtual bool isOpen() const = 0;
  // 16-bit PCM; block align and bytes per second derived from channels, rate and bits.
  virtual PcmFormat outputFormat() const = 0;
  // trunc(m * 0.001 * bytes per second), m = the duration in whole milliseconds.
  virtual std::uint32_t lengthInBytes() const = 0;

  virtual std::uint64_t decodeTime() const = 0;
  virtual void setDecodeTime(std::uint64_t time) = 0;
  virtual void advanceDecodeTime(std::uint64_t amount) = 0;
  // 1 after the end of the data was delivered, 0 after a start.
  virtual bool endOfFile() const = 0;

  // Restarts at `time` and sets the decode time to it.
  virtual bool start(std::uint64_t time) = 0;
  // Stops and sets the decode time to 0.
  virtual bool stop() = 0;
  // Delivers the PCM from the current point up to the decode time into `target` (at most
  // its size); returns the bytes written.
  virtual std::uint32_t decodeUntil(std::span<std::uint8_t> target) = 0;
  // Stops and releases everything; safe to call twice.
  virtual void close() = 0;
};

}  // namespace morvanta
