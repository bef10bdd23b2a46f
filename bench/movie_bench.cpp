// A 640 x 480, 30 pictures a second MPEG-1 movie with sound: what playing it costs (the
// engine's decoder, the scaling into the game's picture layout, the presentation on the
// headless movie screen and the sound's conversion and mix) against bare FFmpeg decoding
// of the same file. "core_share" is the processor time per second of movie: 0.15 is 15%
// of one core.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/file.h"
#include "media/movie/movie_decoder.h"
#include "media/movie/movie_playback.h"
#include "platform/headless/headless_movie_screen.h"
#include "platform/headless/headless_sound_device.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

using namespace morvanta;

constexpr int kMovieSeconds = 4;

struct BenchMovie {
  BenchMovie() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-movie-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir = pattern;
    file = dir / "bench.mpg";
    const std::string command =
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=s=640x480:r=30:d=" +
        std::to_string(kMovieSeconds) +
        " -f lavfi -i sine=frequency=440:duration=" + std::to_string(kMovieSeconds) +
        " -c:v mpeg1video -b:v 2500k -c:a mp2 -ar 44100 \"" + file.string() + "\"";
    if (std::system(command.c_str()) != 0) file.clear();
  }
  ~BenchMovie() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
  std::filesystem::path file;
};

const BenchMovie& movie() {
  static const BenchMovie m;
  return m;
}

void reportShare(benchmark::State& state) {
  state.counters["core_share"] =
      benchmark::Counter(double(kMovieSeconds) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every picture decoded by libavcodec and dropped: the floor for any player.
int bareDecode(const std::filesystem::path& file) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return 0;
  avformat_find_stream_info(format, nullptr);
  const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
  context->thread_count = 1;
  avcodec_open2(context, codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int pictures = 0;
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == stream && avcodec_send_packet(context, packet) >= 0) {
      while (avcodec_receive_frame(context, frame) == 0) ++pictures;
    }
    av_packet_unref(packet);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
  avformat_close_input(&format);
  return pictures;
}

void BM_BareFfmpegDecode(benchmark::State& state) {
  if (movie().file.empty()) return state.SkipWithError("ffmpeg could not make the movie");
  for (auto _ : state) benchmark::DoNotOptimize(bareDecode(movie().file));
  reportShare(state);
}
BENCHMARK(BM_BareFfmpegDecode)->Unit(benchmark::kMillisecond);

// The whole movie played on the virtual clock into a 640 x 480 rectangle with its sound.
void BM_MoviePlayback(benchmark::State& state) {
  if (movie().file.empty()) return state.SkipWithError("ffmpeg could not make the movie");
  std::uint64_t shown = 0;
  for (auto _ : state) {
    HeadlessSoundDevice device;
    HeadlessMovieScreen screen;
    {
      MoviePlayback playback(MovieDecoder::open(movie().file, {640, 480}), screen, &device,
                             {0, 0, 640, 480}, 0);
      for (std::uint32_t ms = 1; !playback.update(ms); ++ms) device.advanceTo(ms);
    }
    shown += screen.framesShown();
  }
  state.counters["pictures"] = double(shown) / double(state.iterations());
  reportShare(state);
}
BENCHMARK(BM_MoviePlayback)->Unit(benchmark::kMillisecond);

}  // namespace
