// Playing, stopping, positions and volumes of static channels.

#include <gtest/gtest.h>

#include <cmath>

#include "mixer_fixture.h"

namespace morvanta::test {
namespace {

// Builds a 16-bit stereo wave in which every sample equals value, written low byte first, with
// frames * 2 samples. 4410 frames is 100 ms at 44100 Hz.
std::vector<std::uint8_t> constantWave(std::int16_t value, std::uint32_t frames) {
  std::vector<std::uint8_t> pcm;
  for (std::uint32_t i = 0; i < frames * 2; ++i) {
    pcm.push_back(std::uint8_t(value));
    pcm.push_back(std::uint8_t(std::uint16_t(value) >> 8));
  }
  return makeWave(kStereo16, pcm);
}

struct VolumeCase {
  int percent;
  bool accepted;
  double gain;  // of the level in force afterwards
};

class VolumeTest : public MixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, AppliesHundredthsOfADecibelOrRefuses) {
  const VolumeCase c = GetParam();
  ASSERT_TRUE(load("SE_1", constantWave(16000, 4410), 0));
  // The level is set to 50 first, so a refused percentage can be seen to leave 50 in force, as the
  // 101 case expects.
  ASSERT_TRUE(mixer.setChannelVolume("SE_1", 50));
  EXPECT_EQ(mixer.setChannelVolume("SE_1", c.percent), c.accepted);
  ASSERT_TRUE(mixer.playChannel("SE_1", 0));
  // 50 ms is 2205 frames. mix[1000] is the left sample of frame 500, well inside the 4410-frame
  // sound.
  device.advanceTo(50);
  const std::vector<std::int16_t> mix = capture();
  // A tolerance of 1 allows for rounding the scaled sample to a 16-bit integer.
  EXPECT_NEAR(mix[1000], 16000 * c.gain, 1.0);
}

// 0 → -10000 (silent), 50 → -602, 100 → 0; 101 would be +8 and is refused, leaving 50.
INSTANTIATE_TEST_SUITE_P(Percent, VolumeTest,
                         ::testing::Values(VolumeCase{0, true, 0.0},
                                           VolumeCase{50, true, std::pow(10.0, -602 / 2000.0)},
                                           VolumeCase{100, true, 1.0},
                                           VolumeCase{101, false, std::pow(10.0, -602 / 2000.0)}));

TEST_F(MixerTest, PlayingAPlayingChannelChangesNothing) {
  ASSERT_TRUE(load("SE_1", makeWave(kStereo16, indexedFrames(22050)), 0));
  ASSERT_TRUE(mixer.playChannel("SE_1", 0));
  device.advanceTo(200);
  // The second play reports success, yet the position still reads 200 ms, so playback was not
  // restarted.
  EXPECT_TRUE(mixer.playChannel("SE_1", kChannelLoop));
  EXPECT_EQ(mixer.channelPosition("SE_1").milliseconds, 200);
  device.advanceTo(1200);
  // 22050 frames last 500 ms. A loop would still be playing at 1200 ms; the channel has ended.
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0) << "the loop bit of the second play was ignored";
}

TEST_F(MixerTest, StaticChannelsStopAtTheirEndAndStoppingRewinds) {
  ASSERT_TRUE(load("SE_1", makeWave(kStereo16, indexedFrames(22050)), kChannelPlayAtOnce));
  // kChannelPlayAtOnce starts the channel at load time, without a playChannel call.
  device.advanceTo(100);
  EXPECT_EQ(mixer.channelPosition("SE_1").milliseconds, 100);
  ASSERT_TRUE(mixer.stopChannel("SE_1"));
  EXPECT_TRUE(mixer.stopChannel("SE_1")) << "stopping a stopped channel succeeds";
  // A stopped channel reports -1, the same as one that has run to its end.
  EXPECT_EQ(mixer.channelPosition("SE_1").milliseconds, -1);
  ASSERT_TRUE(mixer.playChannel("SE_1", 0));
  device.advanceTo(1000);
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0);
  EXPECT_EQ(mixer.channelPosition("SE_1").milliseconds, -1);
  const std::vector<std::int16_t> mix = capture();
  // The stop at 100 ms falls at frame 4410. Frames 0..4409 come from the first play, and the
  // replay puts index 0 at mix frame 4410. indexAt gives -1 where no indexed frame was mixed.
  EXPECT_EQ(indexAt(mix, 4409), 4409);
  EXPECT_EQ(indexAt(mix, 4410), 0) << "played again from its start";
  EXPECT_EQ(indexAt(mix, 4410 + 22049), 22049);
  EXPECT_EQ(indexAt(mix, 4410 + 22050), -1);
}

TEST_F(MixerTest, LoopingStaticChannelPositionRestartsAtEachWrap) {
  ASSERT_TRUE(
      load("SE_1", makeWave(kStereo16, indexedFrames(22050)), kChannelLoop | kChannelPlayAtOnce));
  device.advanceTo(1300);
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 1);
  // 1300 ms into a 500 ms loop wraps at 500 and 1000, which leaves the position at 300.
  EXPECT_EQ(mixer.channelPosition("SE_1").milliseconds, 300);
}

TEST_F(MixerTest, UnknownNamesFail) {
  EXPECT_FALSE(mixer.playChannel("SE_9", 0));
  EXPECT_FALSE(mixer.stopChannel("SE_9"));
  EXPECT_FALSE(mixer.releaseChannel("SE_9"));
  EXPECT_FALSE(mixer.setChannelVolume("SE_9", 100));
  EXPECT_EQ(mixer.isChannelPlaying("SE_9"), 0);
  const ChannelPosition p = mixer.channelPosition("SE_9");
  EXPECT_FALSE(p.found);
  EXPECT_EQ(p.milliseconds, -1);
}

// 8-bit mono at 22050 Hz is converted to the mix: both sides equal, twice the frames.
TEST_F(MixerTest, LowRateMonoIsResampledIntoBothSides) {
  std::vector<std::uint8_t> pcm(11025, 0xC0);  // half a second, +0.5
  ASSERT_TRUE(load("SE_1", makeWave(PcmFormat{1, 22050, 8}, pcm), kChannelPlayAtOnce));
  device.advanceTo(400);
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 1);
  device.advanceTo(600);
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0);
  const std::vector<std::int16_t> mix = capture();
  // 0xC0 lies 64 above the 8-bit midpoint 128, half of full scale, which is 16384 in 16 bits.
  // Frame 10000 is about 227 ms in; frame 23000, about 522 ms, is after the 500 ms sound.
  EXPECT_NEAR(mix[2 * 10000], 16384, 64);
  EXPECT_EQ(mix[2 * 10000], mix[2 * 10000 + 1]);
  EXPECT_NEAR(mix[2 * 23000], 0, 64);
}

}  // namespace
}  // namespace morvanta::test
