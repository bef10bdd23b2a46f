// Streamed channels through the headless device: one-shots that end and rewind, loops
// that join without a gap, positions, and reproducible captures.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "mixer_fixture.h"
#include "platform/sdl/sdl_sound_device.h"

namespace morvanta::test {
namespace {

// Callers multiply milliseconds by this and then divide by 10, so 3000 ms gives 3000 * 441 / 10 =
// 132300 frames.
constexpr std::uint32_t kFramesPerMs = 441;  // per 10 ms: 44100 Hz

// A non-looping streamed channel ends by itself after its 2.5 s of data, and a second playChannel
// starts it again from frame 0 rather than from where it stopped.
TEST_F(MixerTest, StreamedOneShotPlaysItsLengthThenRewindsAndPlaysAgain) {
  const std::uint32_t frames = 110250;  // 2.5 s
  ASSERT_TRUE(load("VOICE", makeWave(kStereo16, indexedFrames(frames)), kChannelStreamed));
  // Loaded without kChannelPlayAtOnce, so nothing sounds until this call at virtual time 0.
  ASSERT_TRUE(mixer.playChannel("VOICE", 0));
  device.advanceTo(2400);
  EXPECT_EQ(mixer.isChannelPlaying("VOICE"), 1);
  EXPECT_EQ(mixer.channelPosition("VOICE").milliseconds, 2400);
  device.advanceTo(2600);
  EXPECT_EQ(mixer.isChannelPlaying("VOICE"), 0);
  // Once it has ended the position reads -1, while found stays true: the channel is still loaded,
  // only not playing.
  EXPECT_EQ(mixer.channelPosition("VOICE").milliseconds, -1);
  EXPECT_TRUE(mixer.channelPosition("VOICE").found);

  device.advanceTo(3000);
  ASSERT_TRUE(mixer.playChannel("VOICE", 0));
  device.advanceTo(6000);
  // indexAt gives the source frame number that indexedFrames stored at a capture frame, or -1
  // where the mix is silent.
  const std::vector<std::int16_t> mix = capture();
  for (std::size_t f : {0ul, 44099ul, 44100ul, 88200ul, 110249ul})
    EXPECT_EQ(indexAt(mix, f), long(f)) << f;
  // The gap from frame 110250 to 132300, between the end and the replay at 3000 ms, is sampled
  // every 100 frames.
  for (std::size_t f = frames; f < 3000 * kFramesPerMs / 10; f += 100)
    ASSERT_EQ(indexAt(mix, f), -1) << "silence after the end, frame " << f;
  const std::size_t again = 3000 * kFramesPerMs / 10;
  for (std::size_t f : {0ul, 1ul, 50000ul, 110249ul})
    EXPECT_EQ(indexAt(mix, again + f), long(f)) << "second play, frame " << f;
  // The second play ends at its length too: 132300 + 110250 = 242550, still inside the 264600
  // captured frames.
  EXPECT_EQ(indexAt(mix, again + frames), -1);
}

// 1.5 s of sound: every second of the ring is completed from the data start, so frame k
// of the playback must be source frame k mod the length, across every seam.
TEST_F(MixerTest, StreamedLoopWhoseLengthIsNotWholeSecondsHasNoGap) {
  const std::uint32_t frames = 66150;
  ASSERT_TRUE(load("BGMWAVE", makeWave(kStereo16, indexedFrames(frames)),
                   kChannelStreamed | kChannelLoop | kChannelPlayAtOnce));
  // 7000 ms is four and two-thirds passes of the loop; the position keeps counting elapsed time
  // instead of wrapping back to the loop's start.
  device.advanceTo(7000);
  EXPECT_EQ(mixer.isChannelPlaying("BGMWAVE"), 1);
  EXPECT_EQ(mixer.channelPosition("BGMWAVE").milliseconds, 7000);
  const std::vector<std::int16_t> mix = capture();
  // Two samples per frame: 2 * 308700 = 617400 samples, the whole 7 s with nothing dropped at a
  // seam.
  ASSERT_EQ(mix.size(), 2u * 7000 * kFramesPerMs / 10);
  for (std::size_t f = 0; f < mix.size() / 2; ++f)
    ASSERT_EQ(indexAt(mix, f), long(f % frames)) << "frame " << f;
}

// A loop shorter than the rest of a second: the fill wraps more than once.
TEST_F(MixerTest, StreamedLoopShorterThanASecondRepeatsSeamlessly) {
  // 10000 frames, so one 44100-frame second of the ring holds the loop 4.41 times.
  const std::uint32_t frames = 10000;
  ASSERT_TRUE(load("BGMWAVE", makeWave(kStereo16, indexedFrames(frames)),
                   kChannelStreamed | kChannelLoop | kChannelPlayAtOnce));
  device.advanceTo(3500);
  const std::vector<std::int16_t> mix = capture();
  for (std::size_t f = 0; f < mix.size() / 2; ++f)
    ASSERT_EQ(indexAt(mix, f), long(f % frames)) << "frame " << f;
}

// Stopped at 1700 ms, the channel goes silent and its next play starts at source frame 0 rather
// than at 74970.
TEST_F(MixerTest, StoppingAStreamRewindsItToTheStart) {
  ASSERT_TRUE(load("BGMWAVE", makeWave(kStereo16, indexedFrames(200000)),
                   kChannelStreamed | kChannelPlayAtOnce));
  device.advanceTo(1700);
  ASSERT_TRUE(mixer.stopChannel("BGMWAVE"));
  EXPECT_EQ(mixer.channelPosition("BGMWAVE").milliseconds, -1);
  device.advanceTo(2000);
  ASSERT_TRUE(mixer.playChannel("BGMWAVE", 0));
  device.advanceTo(4000);
  // The position counts from the replay at 2000 ms, not from the first start.
  EXPECT_EQ(mixer.channelPosition("BGMWAVE").milliseconds, 2000);
  const std::vector<std::int16_t> mix = capture();
  // The last frame before the stop, 74969, still carries its own index; by 1800 ms (frame 79380)
  // the mix is silent.
  EXPECT_EQ(indexAt(mix, 1700 * 441 / 10 - 1), 1700 * 441 / 10 - 1);
  EXPECT_EQ(indexAt(mix, 1800 * 441 / 10), -1);
  for (std::size_t f : {0ul, 44100ul, 60000ul})
    EXPECT_EQ(indexAt(mix, 2000 * 441 / 10 + f), long(f)) << f;
}

// Two complete runs of the same virtual schedule, each with a new folder, device and mixer, must
// capture identical samples.
TEST(MixerCapture, TheSameRunMixesTheSameBytes) {
  auto run = [] {
    TempDir dir;
    StoredSound music =
        storeSound(dir.path() / "bgm.lnk",
                   makeWave(PcmFormat{1, 22050, 8}, std::vector<std::uint8_t>(33075, 0x40)));
    StoredSound voice =
        storeSound(dir.path() / "voice.lnk", makeWave(kStereo16, indexedFrames(70000)));
    HeadlessSoundDevice device;
    device.startCapture(dir.path() / "mix.wav");
    {
      SoundMixer mixer(&device);
      mixer.loadChannel("BGMWAVE", music.file, music.offset, music.size,
                        kChannelStreamed | kChannelLoop | kChannelPlayAtOnce);
      device.advanceTo(1234);
      mixer.loadChannel("VOICE", voice.file, voice.offset, voice.size,
                        kChannelStreamed | kChannelPlayAtOnce);
      mixer.setChannelVolume("BGMWAVE", 40);
      device.advanceTo(4321);
    }
    device.finishCapture();
    return readCapture(dir.path() / "mix.wav");
  };
  const std::vector<std::int16_t> first = run();
  // 2 * 4321 * 44100 / 1000 = 381112 samples: the capture covers exactly the advanced virtual
  // time, rounded down to whole frames.
  EXPECT_EQ(first.size(), 2u * 4321 * 44100 / 1000);
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace morvanta::test

namespace morvanta::test {
namespace {

// On the desktop device the streaming passes run on threads of their own while SDL's
// thread mixes: play, stop, play again and release a stream while both run.
TEST(MixerOnSdl, StreamsOnRealThreads) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SdlSoundDevice> device = SdlSoundDevice::open(false);
  ASSERT_NE(device, nullptr);
  TempDir dir;
  StoredSound music = storeSound(dir.path() / "bgm.lnk", makeWave(kStereo16, indexedFrames(30000)));
  SoundMixer mixer(device.get());
  ASSERT_TRUE(mixer.loadChannel("BGMWAVE", music.file, music.offset, music.size,
                                kChannelStreamed | kChannelLoop));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls the position every 5 ms until it reaches ms or the 20 s deadline passes, and reports
  // whether it got there, so a stalled stream fails instead of hanging.
  auto playUntil = [&](int ms) {
    while (mixer.channelPosition("BGMWAVE").milliseconds < ms &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return mixer.channelPosition("BGMWAVE").milliseconds >= ms;
  };
  ASSERT_TRUE(mixer.playChannel("BGMWAVE", kChannelLoop));
  EXPECT_TRUE(playUntil(300));
  ASSERT_TRUE(mixer.stopChannel("BGMWAVE"));
  EXPECT_EQ(mixer.channelPosition("BGMWAVE").milliseconds, -1);
  ASSERT_TRUE(mixer.playChannel("BGMWAVE", kChannelLoop));
  // 30000 frames last 0.68 s, so reaching 1200 ms needs the stream to wrap at least once.
  EXPECT_TRUE(playUntil(1200)) << "looped past the end of its 0.68 s";
  EXPECT_TRUE(mixer.releaseChannel("BGMWAVE"));
}

}  // namespace
}  // namespace morvanta::test
