// MovieDecoder over libavformat, libavcodec, libswscale and libswresample, reading the file
// through the shared FFmpeg input.
//
// Timing comes from the pictures' own timestamps, made relative to the first one. Damaged
// files give timestamps that go backwards, are missing, or leap far ahead; such a picture
// is put one picture's time after the previous one instead, so that a damaged movie can
// never hold the scenario for longer than its pictures last.
#include <algorithm>
#include <optional>

#include "common/file.h"
#include "media/audio/ffmpeg_input.h"
#include "media/movie/movie_decoder.h"
#include "platform/sound_device.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace morvanta {
namespace {

constexpr std::int64_t kDefaultFrameMs = 40;
// A gap this much longer than one picture's time is taken for damage, not a pause.
constexpr std::int64_t kLargestGapMs = 10'000;
// Pictures the scaler refuses to take: only damaged files claim them.
constexpr int kLargestSide = 8192;
constexpr std::size_t kScalerOverrun = 256;
// Sound frames outside these bounds come only from damaged files; converted, they would
// grow into more samples than any movie needs.
constexpr int kLowestRate = 4000;
constexpr int kLargestSoundFrame = 1 << 18;

struct SwsFree {
  void operator()(SwsContext* s) const { codecs().sws_freeContext(s); }
};

std::int64_t frameMsOf(const AVStream& stream) {
  AVRational rate = stream.avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = stream.r_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) return kDefaultFrameMs;
  const std::int64_t ms = ffutil().av_rescale(1000, rate.den, rate.num);
  return std::clamp<std::int64_t>(ms, 1, 1000);
}

// Picture side: decoder, timestamps and the scaler into the target size.
class VideoSide {
 public:
  bool open(const AVStream& stream, Size target);
  AVCodecContext& codec() { return *codec_; }
  Size size() const { return {codec_->width, codec_->height}; }
  std::int64_t frameMs() const { return frameMs_; }
  // Converts a decoded picture and appends it; false for one that cannot be converted.
  bool take(AVFrame& frame, std::vector<MovieFrame>& out);

 private:
  std::int64_t dueOf(const AVFrame& frame);
  bool scale(const AVFrame& frame, MovieFrame& out);

  CodecPtr codec_;
  std::unique_ptr<SwsContext, SwsFree> sws_;
  AVRational timeBase_{1, 1000};
  Size target_;
  std::int64_t frameMs_ = kDefaultFrameMs;
  std::int64_t firstPts_ = AV_NOPTS_VALUE;
  std::int64_t lastDue_ = -1;
};

bool VideoSide::open(const AVStream& stream, Size target) {
  codec_ = openStreamDecoder(stream);
  if (!codec_) return false;
  timeBase_ = stream.time_base;
  if (timeBase_.num <= 0 || timeBase_.den <= 0) timeBase_ = {1, 1000};
  target_ = target.width > 0 && target.height > 0 ? target : Size{};
  frameMs_ = frameMsOf(stream);
  return true;
}

std::int64_t VideoSide::dueOf(const AVFrame& frame) {
  const std::int64_t pts = frame.best_effort_timestamp;
  std::int64_t due = lastDue_ < 0 ? 0 : lastDue_ + frameMs_;
  if (pts != AV_NOPTS_VALUE) {
    if (firstPts_ == AV_NOPTS_VALUE) firstPts_ = pts;
    const std::int64_t stamped =
        ffutil().av_rescale_q(pts - firstPts_, timeBase_, AVRational{1, 1000});
    if (stamped > lastDue_ && stamped <= due + kLargestGapMs) due = stamped;
  }
  lastDue_ = due;
  return due;
}

bool VideoSide::scale(const AVFrame& frame, MovieFrame& out) {
  if (frame.width <= 0 || frame.height <= 0 || frame.width > kLargestSide ||
      frame.height > kLargestSide)
    return false;
  sws_.reset(codecs().sws_getCachedContext(
      sws_.release(), frame.width, frame.height, AVPixelFormat(frame.format), target_.width,
      target_.height, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!sws_) return false;
  out.width = target_.width;
  out.height = target_.height;
  out.stride = (target_.width * 3 + 3) & ~3;
  const std::size_t bytes = std::size_t(out.stride) * std::size_t(out.height);
  // The scaler writes whole blocks of pixels and may run past the end of a row; the first
  // row it writes is the last in memory, so room is kept behind it.
  out.bytes.assign(bytes + kScalerOverrun, 0);
  // Writing the last row first with a negative step turns the picture bottom-up.
  std::uint8_t* planes[4] = {out.bytes.data() + std::size_t(out.height - 1) * out.stride};
  int strides[4] = {-out.stride};
  const bool scaled = codecs().sws_scale(sws_.get(), frame.data, frame.linesize, 0, frame.height,
                                         planes, strides) > 0;
  out.bytes.resize(bytes);
  return scaled;
}

bool VideoSide::take(AVFrame& frame, std::vector<MovieFrame>& out) {
  MovieFrame picture;
  if (target_.width > 0 && !scale(frame, picture)) return false;
  picture.dueMs = dueOf(frame);
  out.push_back(std::move(picture));
  return true;
}

// Sound side: decoder and the converter to stereo float at the mix rate.
class SoundSide {
 public:
  bool open(const AVStream& stream);
  AVCodecContext& codec() { return *codec_; }
  void take(AVFrame& frame, std::vector<float>& out);
  // What the converter still holds at the end.
  void drain(std::vector<float>& out);

 private:
  bool configure(AVFrame& frame);
  void convert(const std::uint8_t** in, int count, std::vector<float>& out);

  CodecPtr codec_;
  FollowingConverter converter_;
  std::vector<float> mono_;  // a mono track before it goes to both sides
  int outChannels_ = 2;
};

bool SoundSide::open(const AVStream& stream) {
  codec_ = openStreamDecoder(stream);
  return codec_ && codec_->sample_rate > 0 && codec_->ch_layout.nb_channels > 0;
}

bool SoundSide::configure(AVFrame& frame) {
  // Mono goes to both sides at full level, as a mono sound does in the mixer; the
  // converter's own up-mix would lower it by 3 dB.
  outChannels_ = frame.ch_layout.nb_channels == 1 ? 1 : 2;
  AVChannelLayout layout{};
  ffutil().av_channel_layout_default(&layout, outChannels_);
  return converter_.follow(frame, layout, AV_SAMPLE_FMT_FLT, int(kMixRate));
}

void SoundSide::convert(const std::uint8_t** in, int count, std::vector<float>& out) {
  const int room = ffutil().swr_get_out_samples(converter_.get(), count);
  if (room <= 0) return;
  std::vector<float>& target = outChannels_ == 1 ? mono_ : out;
  const std::size_t before = outChannels_ == 1 ? 0 : out.size();
  target.resize(before + std::size_t(room) * std::size_t(outChannels_));
  auto* at = reinterpret_cast<std::uint8_t*>(target.data() + before);
  const int n = std::max(ffutil().swr_convert(converter_.get(), &at, room, in, count), 0);
  target.resize(before + std::size_t(n) * std::size_t(outChannels_));
  if (outChannels_ != 1) return;
  for (float sample : mono_) out.insert(out.end(), {sample, sample});
}

void SoundSide::take(AVFrame& frame, std::vector<float>& out) {
  if (frame.sample_rate < kLowestRate || frame.nb_samples > kLargestSoundFrame) return;
  if (!configure(frame)) return;
  convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples, out);
}

void SoundSide::drain(std::vector<float>& out) {
  if (converter_.get()) convert(nullptr, 0, out);
}

class FfmpegMovieDecoder final : public MovieDecoder {
 public:
  bool open(std::unique_ptr<FfmpegInput> input, Size target);

  bool hasSound() const override { return soundStream_ >= 0; }
  Size frameSize() const override { return video_.size(); }
  std::int64_t frameMs() const override { return video_.frameMs(); }
  bool decodeMore(MovieOutput& out) override;

  std::vector<std::uint8_t> data;  // the bytes a decoder over memory reads
  std::optional<File> file;        // the file a decoder over a file reads

 private:
  void receive(AVCodecContext& codec, bool video, MovieOutput& out);
  void finish(MovieOutput& out);

  std::unique_ptr<FfmpegInput> input_;
  VideoSide video_;
  SoundSide sound_;
  PacketPtr packet_ = allocatePacket();
  FramePtr frame_ = allocateFrame();
  int videoStream_ = -1;
  int soundStream_ = -1;
  bool finished_ = false;
};

bool FfmpegMovieDecoder::open(std::unique_ptr<FfmpegInput> input, Size target) {
  input_ = std::move(input);
  if (!input_ || !packet_ || !frame_) return false;
  AVFormatContext& format = input_->format();
  videoStream_ = codecs().av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (videoStream_ < 0 || !video_.open(*format.streams[videoStream_], target)) return false;
  soundStream_ =
      codecs().av_find_best_stream(&format, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
  // A sound track that cannot be decoded leaves the movie silent, not unplayable.
  if (soundStream_ >= 0 && !sound_.open(*format.streams[soundStream_])) soundStream_ = -1;
  return true;
}

void FfmpegMovieDecoder::receive(AVCodecContext& codec, bool video, MovieOutput& out) {
  while (codecs().avcodec_receive_frame(&codec, frame_.get()) == 0) {
    if (video) {
      video_.take(*frame_, out.frames);
    } else {
      sound_.take(*frame_, out.sound);
    }
    ffutil().av_frame_unref(frame_.get());
  }
}

void FfmpegMovieDecoder::finish(MovieOutput& out) {
  finished_ = true;
  codecs().avcodec_send_packet(&video_.codec(), nullptr);
  receive(video_.codec(), true, out);
  if (!hasSound()) return;
  codecs().avcodec_send_packet(&sound_.codec(), nullptr);
  receive(sound_.codec(), false, out);
  sound_.drain(out.sound);
}

bool FfmpegMovieDecoder::decodeMore(MovieOutput& out) {
  if (finished_) return false;
  if (codecs().av_read_frame(&input_->format(), packet_.get()) < 0) {
    finish(out);
    return false;
  }
  const int index = packet_->stream_index;
  const bool video = index == videoStream_;
  if (video || index == soundStream_) {
    AVCodecContext& codec = video ? video_.codec() : sound_.codec();
    // A damaged packet is skipped; the decoder carries on with the next one.
    if (codecs().avcodec_send_packet(&codec, packet_.get()) >= 0) receive(codec, video, out);
  }
  codecs().av_packet_unref(packet_.get());
  return true;
}

}  // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::open(std::vector<std::uint8_t> data, Size target) {
  auto decoder = std::make_unique<FfmpegMovieDecoder>();
  decoder->data = std::move(data);
  if (!decoder->open(FfmpegInput::open(decoder->data), target)) return nullptr;
  return decoder;
}

std::unique_ptr<MovieDecoder> MovieDecoder::open(const std::filesystem::path& path, Size target) {
  auto decoder = std::make_unique<FfmpegMovieDecoder>();
  decoder->file = File::open(path, File::Mode::ReadExisting);
  if (!decoder->file) return nullptr;
  const std::optional<std::uint64_t> size = decoder->file->size();
  if (!size) return nullptr;
  File& file = *decoder->file;
  auto readAt = [&file](std::uint64_t offset, std::span<std::uint8_t> out) {
    return file.readAt(offset, out);
  };
  if (!decoder->open(FfmpegInput::open(readAt, *size), target)) return nullptr;
  return decoder;
}

}  // namespace morvanta
