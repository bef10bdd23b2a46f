#pragma once
// How the engine's FFmpeg users read their data: a demuxer over bytes in memory or over
// a file read with positioned reads, never over a name that FFmpeg would open itself.
// Shared by the compressed-audio decoder and the movie decoder.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "media/audio/codec_library.h"
#include "platform/sound/ffmpeg_util_library.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwrContext;

namespace morvanta {

struct CodecFree {
  void operator()(AVCodecContext* c) const;
};
struct PacketFree {
  void operator()(AVPacket* p) const;
};
struct FrameFree {
  void operator()(AVFrame* f) const;
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

PacketPtr allocatePacket();
FramePtr allocateFrame();

// Opens a decoder for a stream of the demuxer: one thread, so that every machine and
// every run decodes the same bytes. Null when no decoder takes the stream.
CodecPtr openStreamDecoder(const AVStream& stream);

// The sample converter of a decoder whose frames may change their layout, sample format
// or rate midway (damaged or spliced files do).
class FollowingConverter {
 public:
  FollowingConverter() = default;
  ~FollowingConverter();
  FollowingConverter(const FollowingConverter&) = delete;
  FollowingConverter& operator=(const FollowingConverter&) = delete;

  // Ready to convert `frame` into `out` at `outFormat` and `outRate`: rebuilt when the
  // frame's layout, format or rate differ from the last frame's. False when it cannot be.
  bool follow(AVFrame& frame, AVChannelLayout& out, int outFormat, int outRate);
  SwrContext* get() const { return swr_; }

 private:
  SwrContext* swr_ = nullptr;
  AVChannelLayout inLayout_{};
  int inFormat_ = -1;
  int inRate_ = 0;
};

class FfmpegInput {
 public:
  // Reads up to the span's size at an offset; the bytes read, or -1.
  using ReadAt = std::function<std::int64_t(std::uint64_t, std::span<std::uint8_t>)>;

  // The demuxer over `size` bytes read through `read`, its streams probed. Null when the
  // data is nothing FFmpeg reads.
  static std::unique_ptr<FfmpegInput> open(ReadAt read, std::uint64_t size);
  // The same over bytes in memory, which must outlive the input.
  static std::unique_ptr<FfmpegInput> open(std::span<const std::uint8_t> data);
  ~FfmpegInput();
  FfmpegInput(const FfmpegInput&) = delete;
  FfmpegInput& operator=(const FfmpegInput&) = delete;

  AVFormatContext& format() const { return *format_; }

 private:
  FfmpegInput() = default;
  static int readPacket(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

  ReadAt read_;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
};

}  // namespace morvanta
