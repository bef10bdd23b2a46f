// CompressedAudioDecoder over libavformat, libavcodec and libswresample, reading the sound
// from memory through the shared FFmpeg input.
//
// Output: interleaved signed 16-bit PCM at the source's own rate; mono stays mono and
// anything with more channels is mixed down to stereo, the widest the device plays.
// A restart always opens the data afresh, so every pass over a sound (a loop, a replay)
// decodes to exactly the same bytes, whatever the format's seeking precision.
#include <algorithm>
#include <cstring>

#include "media/audio/compressed_audio_decoder.h"
#include "media/audio/ffmpeg_input.h"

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
    if (const FfmpegUtilLibrary* library = ffmpegUtilLibrary())
      library->av_channel_layout_uninit(&outLayout_);
  }

 private:
  Session() = default;
  bool openCodec();
  bool receive(std::vector<std::uint8_t>& out);

  std::unique_ptr<FfmpegInput> input_;
  AVFormatContext* format_ = nullptr;  // the input's
  CodecPtr codec_;
  FollowingConverter converter_;
  PacketPtr packet_ = allocatePacket();
  FramePtr frame_ = allocateFrame();
  AVChannelLayout outLayout_{};
  int stream_ = -1;
  bool flushed_ = false;
  bool finished_ = false;
};

std::unique_ptr<Session> Session::open(std::span<const std::uint8_t> data) {
  std::unique_ptr<Session> s(new Session());
  if (!s->packet_ || !s->frame_) return nullptr;
  s->input_ = FfmpegInput::open(data);
  if (!s->input_) return nullptr;
  s->format_ = &s->input_->format();
  s->stream_ = codecs().av_find_best_stream(s->format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (s->stream_ < 0 || !s->openCodec()) return nullptr;
  return s;
}

bool Session::openCodec() {
  codec_ = openStreamDecoder(*format_->streams[stream_]);
  if (!codec_) return false;
  const int channels = codec_->ch_layout.nb_channels;
  if (codec_->sample_rate <= 0 || channels <= 0) return false;
  ffutil().av_channel_layout_default(&outLayout_, std::min(channels, 2));
  return true;
}

std::uint64_t Session::duration() const {
  if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
    return std::uint64_t(format_->duration) * (kSecond / AV_TIME_BASE);
  const AVStream* st = format_->streams[stream_];
  if (st->duration == AV_NOPTS_VALUE || st->duration <= 0) return 0;
  return std::uint64_t(
      ffutil().av_rescale_q(st->duration, st->time_base, AVRational{1, int(kSecond)}));
}

bool Session::receive(std::vector<std::uint8_t>& out) {
  if (!converter_.follow(*frame_, outLayout_, AV_SAMPLE_FMT_S16, rate())) return false;
  SwrContext* swr = converter_.get();
  const int room = ffutil().swr_get_out_samples(swr, frame_->nb_samples);
  if (room <= 0) return true;
  const std::size_t frameBytes = std::size_t(outChannels()) * 2;
  const std::size_t before = out.size();
  out.resize(before + std::size_t(room) * frameBytes);
  std::uint8_t* target = out.data() + before;
  const int n = ffutil().swr_convert(swr, &target, room,
                                     const_cast<const std::uint8_t**>(frame_->extended_data),
                                     frame_->nb_samples);
  out.resize(before + std::size_t(std::max(n, 0)) * frameBytes);
  return true;
}

bool Session::decodeMore(std::vector<std::uint8_t>& out) {
  while (!finished_) {
    const int got = codecs().avcodec_receive_frame(codec_.get(), frame_.get());
    if (got == 0) {
      const bool ok = receive(out);
      ffutil().av_frame_unref(frame_.get());
      if (!ok) finished_ = true;
      return !finished_;
    }
    if (got != AVERROR(EAGAIN) || flushed_) {
      finished_ = true;  // drained, or a decoder that cannot go on
      break;
    }
    if (codecs().av_read_frame(format_, packet_.get()) < 0) {
      codecs().avcodec_send_packet(codec_.get(), nullptr);
      flushed_ = true;
      continue;
    }
    // A damaged packet is skipped; the decoder carries on with the next one.
    if (packet_->stream_index == stream_) codecs().avcodec_send_packet(codec_.get(), packet_.get());
    codecs().av_packet_unref(packet_.get());
  }
  return false;
}

class FfmpegAudioDecoder final : public CompressedAudioDecoder {
 public:
  explicit FfmpegAudioDecoder(std::vector<std::uint8_t> data) : data_(std::move(data)) {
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
