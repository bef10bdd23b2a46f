#pragma once
// Decodes a movie file (anything FFmpeg reads that has a picture: MPEG-1, AVI, WMV, ...)
// into pictures already scaled to the rectangle they are shown in, in the engine's 24-bit
// layout, and its sound as stereo float samples at the mix rate. Nothing is decoded until
// asked for; the caller decides whether that happens ahead on a worker or on demand.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/frame.h"
#include "platform/geometry.h"

namespace morvanta {

// One picture of the movie and the time from the start of the movie when it is due.
struct MovieFrame {
  std::int64_t dueMs = 0;
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> bytes;  // bottom row first, blue-green-red, rows padded to 4

  FrameView view() const { return {width, height, stride, bytes}; }
};

// What one decoding step produced.
struct MovieOutput {
  std::vector<MovieFrame> frames;
  std::vector<float> sound;  // interleaved stereo at kMixRate
};

class MovieDecoder {
 public:
  // The pictures come out at `target`'s size; with an empty target they are timed but
  // carry no pixels. Null when the data has no picture that can be decoded.
  static std::unique_ptr<MovieDecoder> open(const std::filesystem::path& file, Size target);
  // The same over bytes in memory, which the decoder keeps.
  static std::unique_ptr<MovieDecoder> open(std::vector<std::uint8_t> data, Size target);
  virtual ~MovieDecoder() = default;

  virtual bool hasSound() const = 0;
  // The picture's own size.
  virtual Size frameSize() const = 0;
  // How long each picture stays when the file does not say otherwise.
  virtual std::int64_t frameMs() const = 0;

  // Reads and decodes the next piece of the file, appending what it gave. False once the
  // file is used up (or damaged beyond going on); everything still held by the decoders
  // has then been delivered.
  virtual bool decodeMore(MovieOutput& out) = 0;
};

}  // namespace morvanta
