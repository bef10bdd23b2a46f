// The one file that talks to FFmpeg: CompressedAudioDecoder over libavformat, libavcodec
// and libswresample, reading the sound from memory through a custom I/O context.
//
// Output: interleaved signed 16-bit PCM at the source's own rate; mono stays mono and
// anything with more channels is mixed down to stereo, the widest the device plays.
// A restart always opens the data afresh, so every pass over a sound (a loop, a replay)
// decodes to exactly the same bytes, whatever the format's seeking precision.
#include <algorithm>
#include <cstring>

#include "engine/audio/compressed_audio_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace morvanta {
namespace {

constexpr std::uint64_t kSecond = 10'000'000;  // 100-ns units
constexpr int kIoBufferBytes = 4096;

struct MemoryInput {
  std::span<const std::uint8_t> data;
  std::size_t position = 0;
};

int readMemory(void* opaque, std::uint8_t* buffer, int size) {
  auto* in = static_cast<MemoryInput*>(opaque);
  const std::size_t left = in->data.size() - in->position;
  const std::size_t n = std::min(left, std::size_t(std::max(size, 0)));
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buffer, in->data.data() + in->position, n);
  in->position += n;
  return int(n);
}

std::int64_t seekMemory(void* opaque, std::int64_t offset, int whence) {
  auto* in = static_cast<MemoryInput*>(opaque);
  const auto size = std::int64_t(in->data.size());
  if (whence & AVSEEK_SIZE) return size;
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = std::int64_t(in->position);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return AVERROR(EINVAL);
  }
  if (offset < -base || offset > size - base) return AVERROR(EINVAL);
  in->position = std::size_t(base + offset);
  return std::int64_t(in->position);
}

// A demuxer that would open further files (playlists, concatenation lists) gets none.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

struct IoFree {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct FormatFree {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// One pass over the data: demuxer, decoder and converter, positioned at the start.
class Session {
 public:
  static std::unique_ptr<Session> open(std::span<const std::uint8_t> data);

  int rate() const { return codec_->sample_rate; }
  int outChannels() const { return outLayout_.nb_channels; }
  // Duration in 100-ns units; 0 when the data does not tell.
  std::uint64_t duration() const;
  // Decodes the next frame into `out` (appended). False once everything is decoded.
  bool decodeMore(std::vector<std::uint8_t>& out);
  ~Session() {
    av_channel_layout_uninit(&outLayout_);
    av_channel_layout_uninit(&swrInLayout_);
  }

 private:
  Session() = default;
  bool openCodec();
  bool configureConverter(AVFrame& frame);
  bool receive(std::vector<std::uint8_t>& out);

  MemoryInput input_;
  std::unique_ptr<AVIOContext, IoFree> io_;
  std::unique_ptr<AVFormatContext, FormatFree> format_;
  std::unique_ptr<AVCodecContext, CodecFree> codec_;
  std::unique_ptr<SwrContext, SwrFree> swr_;
  std::unique_ptr<AVPacket, PacketFree> packet_{av_packet_alloc()};
  std::unique_ptr<AVFrame, FrameFree> frame_{av_frame_alloc()};
  AVChannelLayout outLayout_{};
  AVChannelLayout swrInLayout_{};
  int swrInFormat_ = -1;
  int swrInRate_ = 0;
  int stream_ = -1;
  bool flushed_ = false;
  bool finished_ = false;
};

std::unique_ptr<Session> Session::open(std::span<const std::uint8_t> data) {
  std::unique_ptr<Session> s(new Session());
  if (!s->packet_ || !s->frame_) return nullptr;
  s->input_.data = data;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
  if (!buffer) return nullptr;
  AVIOContext* io =
      avio_alloc_context(buffer, kIoBufferBytes, 0, &s->input_, readMemory, nullptr, seekMemory);
  if (!io) {
    av_free(buffer);
    return nullptr;
  }
  s->io_.reset(io);
  AVFormatContext* format = avformat_alloc_context();
  if (!format) return nullptr;
  format->pb = io;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = refuseNestedOpen;
  // On failure avformat_open_input frees the context itself.
  if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) return nullptr;
  s->format_.reset(format);
  if (avformat_find_stream_info(format, nullptr) < 0) return nullptr;
  s->stream_ = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (s->stream_ < 0 || !s->openCodec()) return nullptr;
  return s;
}

bool Session::openCodec() {
  const AVCodecParameters* par = format_->streams[stream_]->codecpar;
  const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
  if (!decoder) return false;
  codec_.reset(avcodec_alloc_context3(decoder));
  if (!codec_ || avcodec_parameters_to_context(codec_.get(), par) < 0) return false;
  codec_->thread_count = 1;  // the same bytes on every machine and every run
  if (avcodec_open2(codec_.get(), decoder, nullptr) < 0) return false;
  const int channels = codec_->ch_layout.nb_channels;
  if (codec_->sample_rate <= 0 || channels <= 0) return false;
  av_channel_layout_default(&outLayout_, std::min(channels, 2));
  return true;
}

std::uint64_t Session::duration() const {
  if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
    return std::uint64_t(format_->duration) * (kSecond / AV_TIME_BASE);
  const AVStream* st = format_->streams[stream_];
  if (st->duration == AV_NOPTS_VALUE || st->duration <= 0) return 0;
  return std::uint64_t(av_rescale_q(st->duration, st->time_base, AVRational{1, int(kSecond)}));
}

// (Re)builds the converter when a frame's layout, format or rate differs from the last.
bool Session::configureConverter(AVFrame& frame) {
  if (swr_ && frame.format == swrInFormat_ && frame.sample_rate == swrInRate_ &&
      av_channel_layout_compare(&frame.ch_layout, &swrInLayout_) == 0)
    return true;
  SwrContext* raw = nullptr;
  if (swr_alloc_set_opts2(&raw, &outLayout_, AV_SAMPLE_FMT_S16, rate(), &frame.ch_layout,
                          AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr) < 0)
    return false;
  swr_.reset(raw);
  if (swr_init(raw) < 0) {
    swr_.reset();
    return false;
  }
  av_channel_layout_uninit(&swrInLayout_);
  if (av_channel_layout_copy(&swrInLayout_, &frame.ch_layout) < 0) return false;
  swrInFormat_ = frame.format;
  swrInRate_ = frame.sample_rate;
  return true;
}

bool Session::receive(std::vector<std::uint8_t>& out) {
  if (!configureConverter(*frame_)) return false;
  const int room = swr_get_out_samples(swr_.get(), frame_->nb_samples);
  if (room <= 0) return true;
  const std::size_t frameBytes = std::size_t(outChannels()) * 2;
  const std::size_t before = out.size();
  out.resize(before + std::size_t(room) * frameBytes);
  std::uint8_t* target = out.data() + before;
  const int n =
      swr_convert(swr_.get(), &target, room,
                  const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
  out.resize(before + std::size_t(std::max(n, 0)) * frameBytes);
  return true;
}

bool Session::decodeMore(std::vector<std::uint8_t>& out) {
  while (!finished_) {
    const int got = avcodec_receive_frame(codec_.get(), frame_.get());
    if (got == 0) {
      const bool ok = receive(out);
      av_frame_unref(frame_.get());
      if (!ok) finished_ = true;
      return !finished_;
    }
    if (got != AVERROR(EAGAIN) || flushed_) {
      finished_ = true;  // drained, or a decoder that cannot go on
      break;
    }
    if (av_read_frame(format_.get(), packet_.get()) < 0) {
      avcodec_send_packet(codec_.get(), nullptr);
      flushed_ = true;
      continue;
    }
    // A damaged packet is skipped; the decoder carries on with the next one.
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_.get(), packet_.get());
    av_packet_unref(packet_.get());
  }
  return false;
}

class FfmpegAudioDecoder final : public CompressedAudioDecoder {
 public:
  explicit FfmpegAudioDecoder(std::vector<std::uint8_t> data) : data_(std::move(data)) {
    av_log_set_level(AV_LOG_QUIET);
    session_ = Session::open(data_);
    if (!session_) return;
    duration_ = session_->duration();
    format_ =
        PcmFormat{std::uint16_t(session_->outChannels()), std::uint32_t(session_->rate()), 16};
    // The length must be known up front: without a duration there is no sound to play.
    if (duration_ == 0) session_.reset();
    fresh_ = true;
  }

  bool isOpen() const override { return session_ != nullptr; }
  PcmFormat outputFormat() const override { return format_; }
  std::uint32_t lengthInBytes() const override {
    const std::uint64_t ms = duration_ / 10'000;
    const double bytes = double(ms) * 0.001 * double(format_.bytesPerSecond());
    return bytes >= 4294967295.0 ? 0xFFFFFFFFu : std::uint32_t(bytes);
  }
  std::uint64_t decodeTime() const override { return decodeTime_; }
  void setDecodeTime(std::uint64_t time) override { decodeTime_ = time; }
  void advanceDecodeTime(std::uint64_t amount) override { decodeTime_ += amount; }
  bool endOfFile() const override { return endOfFile_; }

  bool start(std::uint64_t time) override;
  bool stop() override;
  std::uint32_t decodeUntil(std::span<std::uint8_t> target) override;
  void close() override {
    session_.reset();
    running_ = false;
    decodeTime_ = 0;
    pending_.clear();
    pendingAt_ = 0;
  }

 private:
  std::uint64_t frameAt(std::uint64_t time) const {
    return std::uint64_t((unsigned __int128)time * format_.samplesPerSecond / kSecond);
  }
  bool fillPending();

  std::vector<std::uint8_t> data_;
  std::unique_ptr<Session> session_;
  PcmFormat format_;
  std::uint64_t duration_ = 0;
  std::uint64_t decodeTime_ = 0;
  std::uint64_t position_ = 0;         // frames from the start of the sound to the next delivered
  std::uint64_t skip_ = 0;             // frames still to drop after a start at a later time
  std::vector<std::uint8_t> pending_;  // decoded, not yet delivered
  std::size_t pendingAt_ = 0;
  bool fresh_ = false;  // nothing decoded since the session was opened
  bool running_ = false;
  bool endOfFile_ = false;
};

bool FfmpegAudioDecoder::start(std::uint64_t time) {
  if (!session_) return false;
  if (!fresh_) session_ = Session::open(data_);
  if (!session_) return false;
  fresh_ = false;
  pending_.clear();
  pendingAt_ = 0;
  position_ = frameAt(time);
  skip_ = position_;
  endOfFile_ = false;
  running_ = true;
  decodeTime_ = time;
  return true;
}

bool FfmpegAudioDecoder::stop() {
  if (!session_) return false;
  running_ = false;
  decodeTime_ = 0;
  return true;
}

// Makes sure some decoded bytes wait in `pending_`; false at the end of the data.
bool FfmpegAudioDecoder::fillPending() {
  const std::size_t frameBytes = format_.blockAlign();
  while (pendingAt_ >= pending_.size()) {
    pending_.clear();
    pendingAt_ = 0;
    if (!session_->decodeMore(pending_)) return false;
    const std::size_t frames = pending_.size() / frameBytes;
    const std::size_t dropped = std::size_t(std::min<std::uint64_t>(skip_, frames));
    skip_ -= dropped;
    pendingAt_ = dropped * frameBytes;
  }
  return true;
}

std::uint32_t FfmpegAudioDecoder::decodeUntil(std::span<std::uint8_t> target) {
  if (!session_ || !running_) return 0;
  // Asked for the whole sound: everything that is left, up to the end of the data.
  const bool toEnd = decodeTime_ >= duration_;
  const std::uint64_t until = toEnd ? UINT64_MAX : frameAt(decodeTime_);
  const std::size_t frameBytes = format_.blockAlign();
  std::size_t written = 0;
  while (position_ < until || toEnd) {
    if (!fillPending()) {
      endOfFile_ = true;
      break;
    }
    const std::size_t available = (pending_.size() - pendingAt_) / frameBytes;
    const std::size_t frames = std::size_t(std::min<std::uint64_t>(available, until - position_));
    const std::size_t bytes = frames * frameBytes;
    // What does not fit is cut off, as a full target takes no more.
    const std::size_t copied = std::min(bytes, target.size() - written);
    if (copied > 0) std::memcpy(target.data() + written, pending_.data() + pendingAt_, copied);
    written += copied;
    pendingAt_ += bytes;
    position_ += frames;
  }
  return std::uint32_t(written);
}

}  // namespace

std::unique_ptr<CompressedAudioDecoder> CompressedAudioDecoder::open(
    std::vector<std::uint8_t> data) {
  return std::make_unique<FfmpegAudioDecoder>(std::move(data));
}

}  // namespace morvanta
