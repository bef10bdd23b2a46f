/*
 * Lets FFmpeg demux data from caller-supplied positioned reads instead of a file name, and wraps
 * the codec, packet, frame and resampler objects the decoders use. FfmpegInput::open gives an AVIO
 * context read and seek callbacks that move position_ within size_ and pull bytes through read_.
 * It attaches that context to a format context with custom I/O and probes the streams. The
 * destructor closes the format context before it frees the I/O buffer and context.
 * FollowingConverter keeps one resampler and rebuilds it whenever a frame's layout, format or rate
 * changes.
 */
#include "media/audio/ffmpeg_input.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace morvanta {
namespace {

constexpr int kIoBufferBytes = 4096;

// A demuxer that would open further files (playlists, concatenation lists) gets none.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

}  // namespace

void CodecFree::operator()(AVCodecContext* c) const {
  codecs().avcodec_free_context(&c);
}
void PacketFree::operator()(AVPacket* p) const {
  codecs().av_packet_free(&p);
}
void FrameFree::operator()(AVFrame* f) const {
  ffutil().av_frame_free(&f);
}

// Null, like a failed allocation, when the library cannot be loaded: the decoders make
// these before they open their input.
PacketPtr allocatePacket() {
  const CodecLibrary* library = codecLibrary();
  return PacketPtr(library ? library->av_packet_alloc() : nullptr);
}

FramePtr allocateFrame() {
  const FfmpegUtilLibrary* library = ffmpegUtilLibrary();
  return FramePtr(library ? library->av_frame_alloc() : nullptr);
}

CodecPtr openStreamDecoder(const AVStream& stream) {
  // Null when no decoder is registered for the stream's codec id; the context takes the stream's
  // parameters before it is opened.
  const AVCodec* decoder = codecs().avcodec_find_decoder(stream.codecpar->codec_id);
  if (!decoder) return nullptr;
  CodecPtr codec(codecs().avcodec_alloc_context3(decoder));
  if (!codec || codecs().avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
    return nullptr;
  codec->thread_count = 1;
  codec->pkt_timebase = stream.time_base;
  if (codecs().avcodec_open2(codec.get(), decoder, nullptr) < 0) return nullptr;
  return codec;
}

FollowingConverter::~FollowingConverter() {
  // Nothing was made where the library never loaded.
  if (const FfmpegUtilLibrary* library = ffmpegUtilLibrary()) {
    library->swr_free(&swr_);
    library->av_channel_layout_uninit(&inLayout_);
  }
}

bool FollowingConverter::follow(AVFrame& frame, AVChannelLayout& out, int outFormat, int outRate) {
  // The resampler is reused only when format, rate and layout all match those it was built for;
  // the first call always rebuilds, because swr_ starts null.
  if (swr_ && frame.format == inFormat_ && frame.sample_rate == inRate_ &&
      ffutil().av_channel_layout_compare(&frame.ch_layout, &inLayout_) == 0)
    return true;
  // Freed before any early return, so a failed rebuild leaves swr_ null and get() hands out no
  // converter built for the previous input.
  ffutil().swr_free(&swr_);
  if (frame.sample_rate <= 0) return false;
  if (ffutil().swr_alloc_set_opts2(&swr_, &out, AVSampleFormat(outFormat), outRate,
                                   &frame.ch_layout, AVSampleFormat(frame.format),
                                   frame.sample_rate, 0, nullptr) < 0 ||
      ffutil().swr_init(swr_) < 0) {
    ffutil().swr_free(&swr_);
    return false;
  }
  // The remembered layout is replaced only after the new resampler initialises, so inLayout_,
  // inFormat_ and inRate_ describe it; a failed copy frees swr_, so the next call rebuilds again.
  ffutil().av_channel_layout_uninit(&inLayout_);
  if (ffutil().av_channel_layout_copy(&inLayout_, &frame.ch_layout) < 0) {
    ffutil().swr_free(&swr_);
    return false;
  }
  inFormat_ = frame.format;
  inRate_ = frame.sample_rate;
  return true;
}

int FfmpegInput::readPacket(void* opaque, std::uint8_t* buffer, int size) {
  auto* in = static_cast<FfmpegInput*>(opaque);
  // Bytes left after position_, clamped to zero; the request is cut to it, so with size_ 100,
  // position_ 90 and size 4096 only 10 bytes are asked of read_.
  const std::uint64_t left = in->size_ - std::min(in->position_, in->size_);
  const std::size_t n =
      std::size_t(std::min<std::uint64_t>(left, std::uint64_t(std::max(size, 0))));
  if (n == 0) return AVERROR_EOF;
  const std::int64_t got = in->read_(in->position_, std::span<std::uint8_t>(buffer, n));
  // A zero-byte read ends the stream; a negative result becomes an I/O error for FFmpeg.
  if (got <= 0) return got == 0 ? AVERROR_EOF : AVERROR(EIO);
  in->position_ += std::uint64_t(got);
  return int(got);
}

std::int64_t FfmpegInput::seek(void* opaque, std::int64_t offset, int whence) {
  auto* in = static_cast<FfmpegInput*>(opaque);
  const auto size = std::int64_t(in->size_);
  // AVSEEK_SIZE asks for the total length, not a move, so position_ stays where it is.
  if (whence & AVSEEK_SIZE) return size;
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = std::int64_t(in->position_);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return AVERROR(EINVAL);
  }
  // Only targets in 0..size are accepted: with size 100 and SEEK_CUR at 90, offset 20 gives 110
  // and fails, while offset -90 gives 0.
  if (offset < -base || offset > size - base) return AVERROR(EINVAL);
  in->position_ = std::uint64_t(base + offset);
  return std::int64_t(in->position_);
}

std::unique_ptr<FfmpegInput> FfmpegInput::open(ReadAt read, std::uint64_t size) {
  if (!codecLibrary() || !ffmpegUtilLibrary()) return nullptr;
  // The log level is process-wide, so this quiets FFmpeg for every user, not just this input.
  ffutil().av_log_set_level(AV_LOG_QUIET);
  std::unique_ptr<FfmpegInput> in(new FfmpegInput());
  in->read_ = std::move(read);
  in->size_ = size;
  // The AVIO buffer comes from av_malloc because FFmpeg may replace it; the destructor frees
  // io_->buffer rather than this pointer.
  auto* buffer = static_cast<std::uint8_t*>(ffutil().av_malloc(kIoBufferBytes));
  if (!buffer) return nullptr;
  in->io_ =
      codecs().avio_alloc_context(buffer, kIoBufferBytes, 0, in.get(), readPacket, nullptr, seek);
  if (!in->io_) {
    ffutil().av_free(buffer);
    return nullptr;
  }
  AVFormatContext* format = codecs().avformat_alloc_context();
  // From here on, failures return with io_ already stored in `in`, so its destructor frees the
  // buffer and the I/O context.
  if (!format) return nullptr;
  format->pb = in->io_;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = refuseNestedOpen;
  // On failure avformat_open_input frees the context itself.
  if (codecs().avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) return nullptr;
  // Stored before stream probing, so a probing failure still closes the opened context through the
  // destructor.
  in->format_ = format;
  if (codecs().avformat_find_stream_info(format, nullptr) < 0) return nullptr;
  return in;
}

std::unique_ptr<FfmpegInput> FfmpegInput::open(std::span<const std::uint8_t> data) {
  // The span is captured by value, but the bytes stay the caller's; a read at or past the end
  // returns 0, which readPacket turns into end of file.
  auto readMemory = [data](std::uint64_t offset, std::span<std::uint8_t> out) -> std::int64_t {
    if (offset >= data.size()) return 0;
    const std::size_t n = std::min<std::size_t>(out.size(), data.size() - std::size_t(offset));
    std::memcpy(out.data(), data.data() + offset, n);
    return std::int64_t(n);
  };
  return open(readMemory, data.size());
}

FfmpegInput::~FfmpegInput() {
  // Closed first, because the format context uses io_ until it is closed.
  if (format_) codecs().avformat_close_input(&format_);
  if (io_) {
    // Freed through io_->buffer, because FFmpeg may have swapped out the buffer it was given.
    ffutil().av_freep(&io_->buffer);
    codecs().avio_context_free(&io_);
  }
}

}  // namespace morvanta
