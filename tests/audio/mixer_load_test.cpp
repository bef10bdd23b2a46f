// Loading channels from WAVE and damaged data stored inside a larger file.

#include <gtest/gtest.h>

#include "mixer_fixture.h"

namespace morvanta::test {
namespace {

struct HeaderCase {
  const char* name;
  WaveLayoutKind layout;
};

class WaveHeaderTest : public MixerTest, public ::testing::WithParamInterface<HeaderCase> {};

// The data must be found where each layout puts it: the capture then spells the frames.
TEST_P(WaveHeaderTest, PlaysTheDataChunk) {
  ASSERT_TRUE(load("SE_1", makeWave(kStereo16, indexedFrames(4410), GetParam().layout), 0));
  ASSERT_TRUE(mixer.playChannel("SE_1", 0));
  device.advanceTo(150);
  const std::vector<std::int16_t> mix = capture();
  for (std::size_t f : {0u, 1u, 2000u, 4409u}) EXPECT_EQ(indexAt(mix, f), long(f)) << f;
  EXPECT_EQ(indexAt(mix, 4410), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WaveHeaderTest,
    ::testing::Values(HeaderCase{"Plain", WaveLayoutKind::Plain},
                      HeaderCase{"FormatExtension", WaveLayoutKind::Extension0},
                      HeaderCase{"FactChunk", WaveLayoutKind::Fact},
                      HeaderCase{"ExtensionAndFact", WaveLayoutKind::ExtensionThenFact}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> withDataLength(std::vector<std::uint8_t> bytes, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) bytes[40 + std::size_t(i)] = std::uint8_t(length >> (8 * i));
  return bytes;
}

std::vector<std::uint8_t> withChunkAt36(std::vector<std::uint8_t> bytes, const char* id) {
  std::copy(id, id + 4, bytes.begin() + 36);
  return bytes;
}

struct BadCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

class DamagedWaveTest : public MixerTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DamagedWaveTest, FailsCleanlyForStaticAndStreamed) {
  EXPECT_FALSE(load("SE_1", GetParam().bytes, 0));
  EXPECT_FALSE(load("VOICE", GetParam().bytes, kChannelStreamed));
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0);
  EXPECT_FALSE(mixer.channelPosition("VOICE").found);
}

const std::vector<std::uint8_t> kGood = makeWave(kStereo16, indexedFrames(441));

INSTANTIATE_TEST_SUITE_P(
    Bad, DamagedWaveTest,
    ::testing::Values(BadCase{"Empty", {}}, BadCase{"OnlyMagic", cut(kGood, 4)},
                      BadCase{"HeaderCutInFormat", cut(kGood, 30)},
                      BadCase{"HeaderCutBeforeLength", cut(kGood, 42)},
                      BadCase{"FloatFormat",
                              makeWave(kStereo16, indexedFrames(441), WaveLayoutKind::Plain, 3)},
                      BadCase{"DataPastTheEntry", withDataLength(kGood, 441 * 4 + 1)},
                      BadCase{"HugeDataLength", withDataLength(kGood, 0xFFFFFFF0u)},
                      BadCase{"ExtensionPastTheEntry", withChunkAt36(kGood, "\xF0\xFF\0\0")},
                      BadCase{"UnknownChunk", withChunkAt36(kGood, "LIST")},
                      BadCase{"NoChannels", makeWave(PcmFormat{0, 44100, 16}, {})},
                      BadCase{"TwentyFourBits",
                              makeWave(PcmFormat{2, 44100, 24}, std::vector<std::uint8_t>(600))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, LoadingANameInUseFailsAndLeavesTheChannelPlaying) {
  ASSERT_TRUE(load("VOICE", makeWave(kStereo16, indexedFrames(44100)), kChannelPlayAtOnce));
  EXPECT_FALSE(load("VOICE", makeWave(kStereo16, indexedFrames(441)), kChannelPlayAtOnce));
  device.advanceTo(500);
  EXPECT_EQ(mixer.isChannelPlaying("VOICE"), 1);
  EXPECT_EQ(indexAt(capture(), 20000), 20000);
}

TEST_F(MixerTest, NamesAreCaseSensitiveAndReleasedNamesCanBeLoadedAgain) {
  const auto wave = makeWave(kStereo16, indexedFrames(441));
  ASSERT_TRUE(load("VOICE", wave, 0));
  EXPECT_TRUE(load("voice", wave, 0));
  EXPECT_TRUE(mixer.releaseChannel("VOICE"));
  EXPECT_FALSE(mixer.releaseChannel("VOICE"));
  EXPECT_TRUE(load("VOICE", wave, 0));
}

TEST(MixerWithoutDevice, EveryOperationFails) {
  TempDir dir;
  StoredSound s = storeSound(dir.path() / "a.lnk", makeWave(kStereo16, indexedFrames(441)));
  SoundMixer mixer(nullptr);
  EXPECT_FALSE(mixer.hasDevice());
  EXPECT_FALSE(mixer.loadChannel("SE_1", s.file, s.offset, s.size, 0));
  EXPECT_FALSE(mixer.playChannel("SE_1", 0));
  EXPECT_FALSE(mixer.setChannelVolume("SE_1", 50));
}

}  // namespace
}  // namespace morvanta::test
