// The wave mixer's output stage: what a second of a busy scene costs against copying the
// same bytes, how long PlayChannel takes to reach the mix on the desktop device, and what
// a streamed channel holds in memory for a short and a long piece.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "media/audio/sound_mixer.h"
#include "platform/headless/headless_sound_device.h"
#include "platform/sdl/sdl_sound_device.h"

namespace {

using namespace morvanta;

// Owns a fresh directory under the system temp path for one benchmark's files; the constructor
// creates it with mkdtemp and the destructor deletes it with everything inside.
struct Scratch {
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// Appends the low `bytes` bytes of v, least significant first, as WAVE fields are stored: v =
// 0x0102 with bytes = 2 gives 0x02 then 0x01.
void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A WAVE of `seconds` of a sawtooth in the format.
std::vector<std::uint8_t> wave(const PcmFormat& f, double seconds) {
  // Counts whole frames only, since seconds × rate is truncated before it is multiplied by the
  // frame size: 0.2 s at 44100 Hz gives 8820 frames.
  const auto dataBytes = std::uint32_t(seconds * f.samplesPerSecond) * f.blockAlign();
  std::vector<std::uint8_t> out;
  // The 44 header bytes are the RIFF id, size and WAVE tag (12), the fmt chunk's id, length and
  // 16-byte body (24), and the data chunk's id and length (8).
  out.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) out.push_back(std::uint8_t(c));
  put(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(std::uint8_t(c));
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, f.channels, 2);
  put(out, f.samplesPerSecond, 4);
  put(out, f.bytesPerSecond(), 4);
  put(out, f.blockAlign(), 2);
  put(out, f.bitsPerSample, 2);
  for (char c : std::string("data")) out.push_back(std::uint8_t(c));
  put(out, dataBytes, 4);
  // i × 7 wrapped to a byte repeats every 256 bytes and is zero only at multiples of 256, so
  // almost every sample is non-zero.
  for (std::uint32_t i = 0; i < dataBytes; ++i) out.push_back(std::uint8_t(i * 7));
  return out;
}

// Writes the bytes, then hands back the same path reopened read-only for the mixer to read.
File store(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::optional<File> out = File::open(path, File::Mode::WriteTruncate);
  if (out) out->writeAll(bytes);
  return std::move(*File::open(path, File::Mode::ReadExisting));
}

constexpr PcmFormat kCd{2, 44100, 16};
constexpr PcmFormat kEffectFormats[] = {
    {2, 44100, 16}, {1, 22050, 16}, {1, 22050, 8}, {2, 48000, 16}};

// Runs `body` once per iteration (standing for one second of audio) and reports the
// percent of one core it took, wall-clock time per iteration × 100.
template <typename Body>
void perAudioSecond(benchmark::State& state, Body body) {
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    spent += std::chrono::steady_clock::now() - start;
  }
  const double seconds = std::chrono::duration<double>(spent).count();
  // Mean wall seconds per iteration × 100: an iteration of 5 ms reads 0.5, half a percent of a
  // core for each second of sound.
  state.counters["core_pct_per_audio_s"] = 100.0 * seconds / double(state.iterations());
}

void BM_Mix16EffectsAnd2Streams(benchmark::State& state) {
  Scratch dir;
  // A deque, because emplace_back leaves references to earlier elements valid, so each File&
  // handed to loadChannel still refers to its file after later files are added.
  std::deque<File> files;
  HeadlessSoundDevice device;
  SoundMixer mixer(&device);
  for (int i = 0; i < 16; ++i) {
    const PcmFormat& f = kEffectFormats[i % 4];
    // Lengths step by 0.05 s from 0.7 s to 1.45 s, so the looping effects wrap at different
    // moments.
    const auto bytes = wave(f, 0.7 + 0.05 * i);
    File& file = files.emplace_back(store(dir.path / ("se" + std::to_string(i)), bytes));
    mixer.loadChannel("SE_" + std::to_string(i), file, 0, std::uint32_t(bytes.size()),
                      kChannelLoop | kChannelPlayAtOnce);
  }
  for (const char* name : {"BGMWAVE", "VOICE"}) {
    const auto bytes = wave(kCd, 20);
    File& file = files.emplace_back(store(dir.path / name, bytes));
    mixer.loadChannel(name, file, 0, std::uint32_t(bytes.size()),
                      kChannelStreamed | kChannelLoop | kChannelPlayAtOnce);
  }
  std::uint64_t now = 0;
  // Each iteration moves the headless device's clock on by 1000, the one second of audio it stands
  // for, and times the mixing that advance causes.
  perAudioSecond(state, [&] { device.advanceTo(now += 1000); });
}
BENCHMARK(BM_Mix16EffectsAnd2Streams)->Unit(benchmark::kMillisecond);

// The baseline: one copy of every byte the mix above reads in a second, and of its output.
void BM_MemcpySameBytes(benchmark::State& state) {
  // Two CD-format streams' bytes per second, plus one second of stereo float output at kMixRate.
  std::size_t bytes = 2 * kCd.bytesPerSecond() + kMixRate * 2 * sizeof(float);
  for (int i = 0; i < 16; ++i) bytes += kEffectFormats[i % 4].bytesPerSecond();
  std::vector<std::uint8_t> from(bytes, 1), to(bytes);
  perAudioSecond(state, [&] {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

// Sees the first block in which the effect's samples arrive.
struct FirstSound : SoundRenderer {
  // Stamps the time of the first non-zero sample; once heard is set, later blocks return at once
  // so heardAt stays fixed.
  void renderAdd(std::span<float> stereo) override {
    if (heard.load()) return;
    for (float s : stereo) {
      if (s != 0.0f) {
        heardAt = std::chrono::steady_clock::now();
        heard = true;
        return;
      }
    }
  }
  // Atomic because the benchmark loop polls it while renderAdd is called from the device. heardAt
  // is written before this store, so a poll that sees true also sees the stamped time.
  std::atomic<bool> heard = false;
  std::chrono::steady_clock::time_point heardAt;
};

void BM_PlayToFirstSampleLatency(benchmark::State& state) {
  // Keeps a driver already chosen in the environment and otherwise picks SDL's dummy driver, so
  // the case can run without sound hardware.
  setenv("SDL_AUDIODRIVER", getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "dummy", 1);
  std::unique_ptr<SdlSoundDevice> device = SdlSoundDevice::open(true);
  if (!device) {
    state.SkipWithError("no SDL audio device");
    return;
  }
  Scratch dir;
  const auto bytes = wave(kCd, 0.2);
  File file = store(dir.path / "se", bytes);
  SoundMixer mixer(device.get());
  mixer.loadChannel("SE_1", file, 0, std::uint32_t(bytes.size()), 0);
  double totalMs = 0;
  for (auto _ : state) {
    FirstSound probe;
    device->attachRenderer(&probe);
    const auto start = std::chrono::steady_clock::now();
    mixer.playChannel("SE_1", 0);
    while (!probe.heard) std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Latency is taken up to heardAt rather than to when the 200 µs polling noticed it, so the
    // sleep adds nothing.
    totalMs += std::chrono::duration<double, std::milli>(probe.heardAt - start).count();
    device->detachRenderer(&probe);
    mixer.stopChannel("SE_1");
  }
  state.counters["latency_ms"] = totalMs / double(state.iterations());
  // The length of one device block in ms, blockFrames × 1000 / kMixRate, to read latency_ms
  // against.
  state.counters["block_ms"] = device->blockFrames() * 1000.0 / kMixRate;
}
BENCHMARK(BM_PlayToFirstSampleLatency)->Iterations(20)->Unit(benchmark::kMillisecond);

// Heap bytes a playing streamed channel holds, for a piece of the given seconds.
std::size_t heldByStream(double seconds) {
  Scratch dir;
  const PcmFormat f{1, 11025, 8};
  const auto bytes = wave(f, seconds);
  File file = store(dir.path / "bgm", bytes);
  HeadlessSoundDevice device;
  SoundMixer mixer(&device);
  // Advances the device once before the first heap reading, so that first advance falls outside
  // the measured difference.
  device.advanceTo(10);
  // glibc's mallinfo2().uordblks is the bytes in allocated heap blocks; the difference across
  // loading and playing up to 5000 is what the channel holds.
  const std::size_t before = mallinfo2().uordblks;
  mixer.loadChannel("BGMWAVE", file, 0, std::uint32_t(bytes.size()),
                    kChannelStreamed | kChannelPlayAtOnce);
  device.advanceTo(5000);
  const std::size_t after = mallinfo2().uordblks;
  return after > before ? after - before : 0;
}

void BM_StreamMemoryDoesNotGrowWithLength(benchmark::State& state) {
  std::size_t shortPiece = 0, longPiece = 0;
  for (auto _ : state) {
    shortPiece = heldByStream(10);
    longPiece = heldByStream(600);
  }
  state.counters["held_bytes_10s"] = double(shortPiece);
  state.counters["held_bytes_10min"] = double(longPiece);
}
BENCHMARK(BM_StreamMemoryDoesNotGrowWithLength)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
