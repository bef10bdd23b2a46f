// The software sound device on its own: buffers, wrapping writes, periodic tasks on the
// virtual clock, and the SDL output with SDL's dummy driver.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "audio_test_util.h"
#include "platform/headless/headless_sound_device.h"
#include "platform/sdl/sdl_sound_device.h"

namespace morvanta::test {
namespace {

// Four bytes a frame: two channels of 16 bits.
constexpr PcmFormat kStereo16{2, 44100, 16};

// Refused in turn: no channels, three channels, 24-bit samples, a zero rate, zero bytes, and 6
// bytes, which is one and a half stereo 16-bit frames.
TEST(SoundDevice, RefusesFormatsAndSizesItCannotPlay) {
  HeadlessSoundDevice device;
  struct Case {
    PcmFormat format;
    std::uint32_t bytes;
  };
  for (const Case& c : {Case{{0, 44100, 16}, 4}, Case{{3, 44100, 16}, 6}, Case{{2, 44100, 24}, 6},
                        Case{{2, 0, 16}, 4}, Case{{2, 44100, 16}, 0}, Case{{2, 44100, 16}, 6}}) {
    EXPECT_EQ(device.createBuffer(c.format, c.bytes), nullptr)
        << c.format.channels << " " << c.format.samplesPerSecond << " " << c.bytes;
  }
  // The primary format refuses 32-bit samples but takes mono 22050 Hz 8-bit and reports it back.
  EXPECT_FALSE(device.setPrimaryFormat({2, 44100, 32}));
  EXPECT_TRUE(device.setPrimaryFormat({1, 22050, 8}));
  EXPECT_EQ(device.primaryFormat(), (PcmFormat{1, 22050, 8}));
}

TEST(SoundDevice, VolumeOutsideTheAttenuationRangeIsRefused) {
  HeadlessSoundDevice device;
  auto buffer = device.createBuffer(kStereo16, 4000);
  ASSERT_NE(buffer, nullptr);
  // The accepted range is -10000 to 0; 1 and 100 lie above it, -10001 and -20000 below, and a
  // refused call leaves the volume at 0.
  for (std::int32_t v : {1, 100, -10001, -20000}) EXPECT_FALSE(buffer->setVolume(v)) << v;
  EXPECT_EQ(buffer->volume(), 0);
  EXPECT_TRUE(buffer->setVolume(-10000));
  EXPECT_EQ(buffer->volume(), -10000);
}

// A write running past the end continues at 0; the one-shot then plays the bytes in buffer
// order and stops by itself at its end, standing at 0 again.
TEST(SoundDevice, WritesWrapAndOneShotsStopAtTheirEnd) {
  TempDir dir;
  HeadlessSoundDevice device;
  ASSERT_TRUE(device.startCapture(dir.path() / "mix.wav"));
  auto buffer = device.createBuffer(kStereo16, 400);  // 100 frames
  ASSERT_NE(buffer, nullptr);
  const std::vector<std::uint8_t> frames = indexedFrames(100);
  ASSERT_TRUE(buffer->write(200, std::span(frames).first(300)));
  // An offset equal to the buffer size, and 404 bytes into a 400-byte buffer, are both refused.
  EXPECT_FALSE(buffer->write(400, std::span(frames).first(4)));
  EXPECT_FALSE(buffer->write(0, indexedFrames(101)));
  ASSERT_TRUE(buffer->play(false));
  EXPECT_EQ(buffer->status(), kBufferPlaying);
  // 441 frames is more than the 100 in the buffer, so the one-shot has already reached its end.
  device.advanceTo(10);  // 441 frames
  EXPECT_EQ(buffer->status(), 0u);
  EXPECT_EQ(buffer->playCursor(), 0u);
  device.finishCapture();
  const std::vector<std::int16_t> mix = readCapture(dir.path() / "mix.wav");
  ASSERT_EQ(mix.size(), 2u * 441);
  // 75 frames written at frame 50: 50 of them to the end, the other 25 from frame 0 on.
  auto at = [&](std::size_t f) { return indexOf(mix[2 * f], mix[2 * f + 1]); };
  EXPECT_EQ(at(0), 50);
  EXPECT_EQ(at(24), 74);
  // Frames 25 to 49 were never written and mix as silence; from frame 100 on the stopped buffer
  // adds nothing.
  EXPECT_EQ(at(25), -1);
  EXPECT_EQ(at(50), 0);
  EXPECT_EQ(at(99), 49);
  EXPECT_EQ(at(100), -1);
}

// advanceTo(3) crosses no 5 ms mark, advanceTo(12) crosses 5 and 10, advanceTo(20) crosses 15 and
// 20; after reset no run follows, though the clock still mixes 100 ms = 4410 frames.
TEST(SoundDevice, HeadlessTasksRunAtEveryFiveVirtualMilliseconds) {
  HeadlessSoundDevice device;
  std::vector<std::uint64_t> runs;
  auto task = device.startPeriodic([&] { runs.push_back(device.now()); });
  device.advanceTo(3);
  device.advanceTo(12);
  device.advanceTo(20);
  EXPECT_EQ(runs, (std::vector<std::uint64_t>{5, 10, 15, 20}));
  task.reset();
  device.advanceTo(100);
  EXPECT_EQ(runs.size(), 4u);
  EXPECT_EQ(device.framesMixed(), 4410u);
}

// Counts the frames of each block it sees (two floats a frame) and adds 0.25 to every sample.
struct RecordingRenderer : SoundRenderer {
  void renderAdd(std::span<float> stereo) override {
    frames += stereo.size() / 2;
    for (float& s : stereo) s += 0.25f;
  }
  std::size_t frames = 0;
};

TEST(SoundDevice, RenderersAddIntoEveryBlock) {
  TempDir dir;
  HeadlessSoundDevice device;
  ASSERT_TRUE(device.startCapture(dir.path() / "mix.wav"));
  RecordingRenderer renderer;
  device.attachRenderer(&renderer);
  device.advanceTo(100);
  device.detachRenderer(&renderer);
  device.advanceTo(200);
  EXPECT_EQ(renderer.frames, 4410u);
  device.finishCapture();
  const std::vector<std::int16_t> mix = readCapture(dir.path() / "mix.wav");
  ASSERT_EQ(mix.size(), 2u * 8820);
  // 0.25 of full scale is 8192 in 16 bits (0.25 * 32768); sample 10000 is frame 5000, past the
  // detach at frame 4410, so nothing was added there.
  EXPECT_EQ(mix[100], 8192);
  EXPECT_EQ(mix[2 * 5000], 0);
}

// SDL's dummy driver consumes the mix in real time on SDL's own thread.
TEST(SdlSoundDevice, PlaysBuffersAndRunsStreamingTasksOnThreads) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SdlSoundDevice> device = SdlSoundDevice::open(false);
  ASSERT_NE(device, nullptr);
  EXPECT_GT(device->blockFrames(), 0u);
  auto buffer = device->createBuffer(PcmFormat{1, 22050, 8}, 11025);  // 0.5 s
  ASSERT_NE(buffer, nullptr);
  std::atomic<int> runs = 0;
  std::atomic<bool> running = false;
  std::atomic<bool> ended = false;
  std::atomic<int> lateRuns = 0;
  // running marks a run in progress and lateRuns counts runs that start after the task was ended;
  // the 2 ms sleep widens each run so an ending can overlap one.
  auto task = device->startPeriodic([&] {
    running = true;
    if (ended) ++lateRuns;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++runs;
    running = false;
  });
  ASSERT_TRUE(buffer->play(false));
  EXPECT_EQ(buffer->status(), kBufferPlaying) << "playing from the start";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::uint32_t furthest = 0;
  // Polls until the one-shot stops, keeping the furthest cursor seen, since by the end it has gone
  // back to 0.
  while ((buffer->status() & kBufferPlaying) && std::chrono::steady_clock::now() < deadline) {
    furthest = std::max(furthest, buffer->playCursor());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(buffer->status(), 0u) << "the one-shot ended";
  EXPECT_GT(furthest, 0u) << "after the output stage had read into it";
  EXPECT_EQ(buffer->playCursor(), 0u) << "and it stands at 0 again";
  while (runs < 3 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  task.reset();
  // ended is set only after reset has returned, so any run that starts afterwards counts as late.
  ended = true;
  EXPECT_FALSE(running) << "ending the task waited for the run in progress";
  const int after = runs;
  EXPECT_GE(after, 3);
  // A second task on the same period runs five times: time enough for the first to have
  // run again, had it not been ended.
  std::atomic<int> witness = 0;
  auto second = device->startPeriodic([&] { ++witness; });
  while (witness < 5 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  second.reset();
  EXPECT_GE(witness, 5);
  EXPECT_EQ(lateRuns, 0) << "no run after the task was ended";
  EXPECT_EQ(runs, after);
  buffer.reset();
}

}  // namespace
}  // namespace morvanta::test
