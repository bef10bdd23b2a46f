// Compressed sound through FFmpeg: the decoder on its own, and compressed channels in the
// mixer. The fixtures were made with the ffmpeg program: a 2.5 s 44100 Hz stereo FLAC
// and a 1.5 s 22050 Hz mono MP3.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <string_view>

#include "media/audio/compressed_audio_decoder.h"
#include "mixer_fixture.h"

namespace morvanta::test {
namespace {

constexpr std::uint64_t kSecond = 10'000'000;

// The process's peak resident memory so far.
long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct FixtureCase {
  const char* file;
  PcmFormat format;
  std::uint32_t approxMs;
};

class DecoderTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(DecoderTest, ReportsFormatAndWholeMillisecondLength) {
  auto dec = CompressedAudioDecoder::open(readFixture(GetParam().file));
  ASSERT_TRUE(dec->isOpen());
  const PcmFormat f = dec->outputFormat();
  EXPECT_EQ(f, GetParam().format);
  const std::uint32_t len = dec->lengthInBytes();
  // MP3's duration counts the encoder's padding frames as well.
  EXPECT_NEAR(double(len) / f.bytesPerSecond() * 1000, GetParam().approxMs, 100);
}

TEST_P(DecoderTest, DeliversUpToTheDecodeTimeThenTheRestWithEndOfFile) {
  auto dec = CompressedAudioDecoder::open(readFixture(GetParam().file));
  ASSERT_TRUE(dec->isOpen());
  const std::uint32_t s = dec->outputFormat().bytesPerSecond();
  std::vector<std::uint8_t> out(4 * s);
  ASSERT_TRUE(dec->start(0));
  dec->setDecodeTime(kSecond / 2);
  EXPECT_EQ(dec->decodeUntil(out), s / 2);
  EXPECT_FALSE(dec->endOfFile());
  dec->setDecodeTime(100 * kSecond);
  const std::uint32_t rest = dec->decodeUntil(out);
  EXPECT_NEAR(double(s / 2 + rest), double(dec->lengthInBytes()), 0.1 * s);
  EXPECT_TRUE(dec->endOfFile());
  EXPECT_EQ(dec->decodeUntil(out), 0u);

  ASSERT_TRUE(dec->start(0));
  EXPECT_FALSE(dec->endOfFile()) << "a restart clears the end";
  EXPECT_EQ(dec->decodeTime(), 0u);
}

TEST_P(DecoderTest, RestartsDecodeTheSameBytesAndASmallTargetTakesExactlyItsSize) {
  auto dec = CompressedAudioDecoder::open(readFixture(GetParam().file));
  ASSERT_TRUE(dec->isOpen());
  const std::uint32_t s = dec->outputFormat().bytesPerSecond();
  std::vector<std::uint8_t> first(s), second(s), small(1000);
  ASSERT_TRUE(dec->start(0));
  dec->setDecodeTime(kSecond);
  ASSERT_EQ(dec->decodeUntil(first), s);
  ASSERT_TRUE(dec->stop());
  EXPECT_EQ(dec->decodeTime(), 0u);
  ASSERT_TRUE(dec->start(0));
  dec->setDecodeTime(kSecond);
  ASSERT_EQ(dec->decodeUntil(second), s);
  EXPECT_EQ(first, second);
  ASSERT_TRUE(dec->start(0));
  dec->setDecodeTime(kSecond);
  EXPECT_EQ(dec->decodeUntil(small), small.size());
  EXPECT_TRUE(std::equal(small.begin(), small.end(), first.begin()));
  dec->close();
  dec->close();
  EXPECT_FALSE(dec->isOpen());
  EXPECT_FALSE(dec->start(0));
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderTest,
                         ::testing::Values(FixtureCase{"tone_2500ms.flac", {2, 44100, 16}, 2500},
                                           FixtureCase{"tone_1500ms.mp3", {1, 22050, 16}, 1500}),
                         [](const auto& info) {
                           return std::string(info.param.file).substr(0, 11) +
                                  (info.param.format.channels == 2 ? "Flac" : "Mp3");
                         });

std::vector<std::uint8_t> textBytes(const char* text) {
  return std::vector<std::uint8_t>(text, text + std::strlen(text));
}

std::vector<std::uint8_t> cutFixture(const char* name, std::size_t size) {
  std::vector<std::uint8_t> bytes = readFixture(name);
  bytes.resize(size);
  return bytes;
}

TEST(DecoderGarbage, DataThatIsNotAudioDoesNotOpen) {
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      textBytes("hello, this is not a sound at all"),
      std::vector<std::uint8_t>(5000, 0xFF),
      cutFixture("tone_2500ms.flac", 20),
      textBytes("#EXTM3U\n#EXTINF:1,\nfile:///etc/passwd\n"),
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto dec = CompressedAudioDecoder::open(cases[i]);
    EXPECT_FALSE(dec->isOpen()) << "case " << i;
    EXPECT_FALSE(dec->start(0));
    std::vector<std::uint8_t> out(100);
    EXPECT_EQ(dec->decodeUntil(out), 0u);
  }
}

// The mixer decodes a static channel at load and a streamed one second by second; both
// must put the same samples into the mix.
TEST_F(MixerTest, StaticAndStreamedCompressedChannelsSoundTheSame) {
  const auto flac = readFixture("tone_2500ms.flac");
  ASSERT_TRUE(load("SE_1", flac, kChannelPlayAtOnce));
  device.advanceTo(3000);
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0);
  ASSERT_TRUE(load("BGMWAVE", flac, kChannelStreamed | kChannelPlayAtOnce));
  device.advanceTo(2400);  // not later than now: nothing happens
  device.advanceTo(5400);
  EXPECT_EQ(mixer.isChannelPlaying("BGMWAVE"), 1);
  device.advanceTo(6000);
  EXPECT_EQ(mixer.isChannelPlaying("BGMWAVE"), 0);
  const std::vector<std::int16_t> mix = capture();
  const std::size_t later = 2 * 3000 * 441 / 10;
  std::size_t nonZero = 0;
  for (std::size_t i = 0; i < 2 * 110000; ++i) {
    ASSERT_EQ(mix[i], mix[later + i]) << "sample " << i;
    nonZero += mix[i] != 0;
  }
  EXPECT_GT(nonZero, 200000u);
}

// A damaged MP3 whose tag claims 23 hours holds one frame: played once, it is over within
// a second or two of silence, static or streamed, and never asks for the claimed hours.
TEST_F(MixerTest, ALengthTheDataCannotHoldIsNotBelieved) {
  const auto mp3 = readFixture("claims-23-hours.mp3");
  ASSERT_TRUE(load("SE_1", mp3, kChannelPlayAtOnce));
  ASSERT_TRUE(load("BGMWAVE", mp3, kChannelStreamed | kChannelPlayAtOnce));
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 1);
  device.advanceTo(4000);
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0);
  EXPECT_EQ(mixer.isChannelPlaying("BGMWAVE"), 0);
}

// A big-endian wave (no RIFF, so the decoder's) whose header claims 976 MHz: the device
// plays nothing that fast, so the load fails at once, before a second of that rate (3.9 GB)
// is decoded to count the real length.
TEST_F(MixerTest, ARateTheDeviceCannotPlayFailsBeforeAnythingIsDecoded) {
  std::vector<std::uint8_t> wave;
  const auto put = [&wave](std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) wave.push_back(std::uint8_t(value >> (8 * i)));
  };
  const auto id = [&wave](std::string_view name) {
    for (char c : name) wave.push_back(std::uint8_t(c));
  };
  const std::uint32_t rate = 976'000'000, dataBytes = 300;
  id("RIFX");
  put(36 + dataBytes, 4);
  id("WAVE");
  id("fmt ");
  put(16, 4);
  put(1, 2);  // PCM, stereo, 16 bits
  put(2, 2);
  put(rate, 4);
  put(rate * 4, 4);
  put(4, 2);
  put(16, 2);
  id("data");
  put(dataBytes, 4);
  for (std::uint32_t i = 0; i < dataBytes; ++i) wave.push_back(std::uint8_t(i));

  const long peakKb = peakResidentKb();
  EXPECT_FALSE(load("SE_1", wave, kChannelPlayAtOnce));
  EXPECT_FALSE(load("BGMWAVE", wave, kChannelStreamed | kChannelPlayAtOnce));
  EXPECT_LT(peakResidentKb() - peakKb, 512 * 1024) << "a second of the claimed rate was decoded";
}

TEST_F(MixerTest, CompressedChannelsLoadFromMp3AndGarbageFails) {
  EXPECT_TRUE(load("SE_1", readFixture("tone_1500ms.mp3"), 0));
  EXPECT_TRUE(load("VOICE", readFixture("tone_1500ms.mp3"), kChannelStreamed | kChannelLoop));
  EXPECT_FALSE(load("SE_2", textBytes("not a sound, not RIFF"), 0));
  EXPECT_FALSE(load("BGMWAVE", std::vector<std::uint8_t>(3000, 0x11), kChannelStreamed));
  ASSERT_TRUE(mixer.playChannel("VOICE", kChannelLoop));
  device.advanceTo(4000);
  EXPECT_EQ(mixer.isChannelPlaying("VOICE"), 1);
  EXPECT_EQ(mixer.channelPosition("VOICE").milliseconds, 4000);
}

}  // namespace
}  // namespace morvanta::test
