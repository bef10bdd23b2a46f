// Loading channels from WAVE and damaged data stored inside a larger file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "formats/wave_header.h"
#include "media/audio/sound_problem.h"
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
  // 4410 frames is 100 ms, so advancing to 150 ms mixes the whole sound and then silence.
  ASSERT_TRUE(load("SE_1", makeWave(kStereo16, indexedFrames(4410), GetParam().layout), 0));
  ASSERT_TRUE(mixer.playChannel("SE_1", 0));
  device.advanceTo(150);
  const std::vector<std::int16_t> mix = capture();
  // Each frame carries its own index, so the indices read back match their positions only if
  // playback began at the first data byte.
  for (std::size_t f : {0u, 1u, 2000u, 4409u}) EXPECT_EQ(indexAt(mix, f), long(f)) << f;
  // Frame 4410 is just past the last frame, and silence there gives -1.
  EXPECT_EQ(indexAt(mix, 4410), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WaveHeaderTest,
    ::testing::Values(HeaderCase{"Plain", WaveLayoutKind::Plain},
                      HeaderCase{"FormatExtension", WaveLayoutKind::Extension0},
                      HeaderCase{"FactChunk", WaveLayoutKind::Fact},
                      HeaderCase{"ExtensionAndFact", WaveLayoutKind::ExtensionThenFact},
                      HeaderCase{"ListBeforeData", WaveLayoutKind::ListBeforeData}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Writes the length low byte first at bytes 40..43. In the plain layout (12 bytes of RIFF header
// plus a 24-byte format chunk), that is the data chunk's length field.
std::vector<std::uint8_t> withDataLength(std::vector<std::uint8_t> bytes, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) bytes[40 + std::size_t(i)] = std::uint8_t(length >> (8 * i));
  return bytes;
}

// Replaces the id at byte 36, where the plain layout's "data" chunk begins, so the data arrives
// under another id.
std::vector<std::uint8_t> withChunkAt36(std::vector<std::uint8_t> bytes, const char* id) {
  std::copy(id, id + 4, bytes.begin() + 36);
  return bytes;
}

struct BadCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

class DamagedWaveTest : public MixerTest, public ::testing::WithParamInterface<BadCase> {};

// Both a static and a streamed load refuse the bytes, and neither name is left behind: SE_1 is not
// playing and VOICE is not found.
TEST_P(DamagedWaveTest, FailsCleanlyForStaticAndStreamed) {
  EXPECT_FALSE(load("SE_1", GetParam().bytes, 0));
  EXPECT_FALSE(load("VOICE", GetParam().bytes, kChannelStreamed));
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0);
  EXPECT_FALSE(mixer.channelPosition("VOICE").found);
}

// 441 stereo 16-bit frames are 1764 data bytes. DataPastTheEntry claims 1765.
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

// The header reader on its own, byte by byte.
using Bytes = std::vector<std::uint8_t>;

// Little-endian, as RIFF stores every number.
Bytes le16(std::uint16_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8)};
}
Bytes le32(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
Bytes text(std::string_view s) {
  return Bytes(s.begin(), s.end());
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The RIFF length is never read; 0 shows it.
const Bytes kRiffWave = cat({text("RIFF"), le32(0), text("WAVE")});
// 16-bit stereo at 44100 Hz, the format chunk claiming `length` bytes; the extension (if
// any) follows in each case.
Bytes formatChunk(std::uint32_t length, std::uint16_t formatTag = 1) {
  // The fields are the tag, 2 channels, 44100 Hz, 176400 bytes a second (44100 × 4), a block of 4
  // and 16 bits: 24 bytes in all. For lengths above 16, the caller appends the extension bytes.
  return cat({text("fmt "), le32(length), le16(formatTag), le16(2), le32(44100), le32(176400),
              le16(4), le16(16)});
}
const Bytes kFormat16 = formatChunk(16);
// An 8-byte data chunk holding two stereo frames.
const Bytes kData = cat({text("data"), le32(8), {1, 2, 3, 4, 5, 6, 7, 8}});
const Bytes kFact = cat({text("fact"), le32(4), le32(2)});
// ffmpeg's software tag, as its wave writer puts it before the data.
const Bytes kList =
    cat({text("LIST"), le32(26), text("INFOISFT"), le32(14), text("Lavf59.27.100"), {0}});

// Stored after every entry in its file: the four bytes and the data chunk a header that ran
// on past its entry would come to. A read outside the entry turns a refusal into a layout.
const Bytes kBeyondTheEntry = cat({{0, 0, 0, 0}, text("data"), le32(4), {9, 9, 9, 9}});

struct ParseCase {
  const char* name;
  Bytes bytes;
  WaveHeaderError error;
  std::uint32_t dataStart = 0;  // inside the entry, when there is no error
  std::uint32_t dataLength = 0;
};

class WaveHeaderReadTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(WaveHeaderReadTest, FindsTheDataOrSaysWhyNot) {
  const ParseCase& c = GetParam();
  TempDir dir;
  const std::filesystem::path path = dir.path() / "s.lnk";
  {
    std::optional<File> out = File::open(path, File::Mode::WriteTruncate);
    // The entry sits behind kEntryOffset filler bytes and in front of kBeyondTheEntry, so only its
    // own span is a valid read.
    ASSERT_TRUE(out && out->writeAll(cat({Bytes(kEntryOffset, 0x55), c.bytes, kBeyondTheEntry})));
  }
  std::optional<File> in = File::open(path, File::Mode::ReadExisting);
  ASSERT_TRUE(in);
  // The size covers the entry alone, so kBeyondTheEntry lies outside what the reader may use.
  const std::uint32_t size = std::uint32_t(c.bytes.size());
  const WaveHeaderRead read = readWaveHeader(*in, kEntryOffset, size);
  EXPECT_EQ(read.error, c.error);
  // parseWaveHeader must agree with readWaveHeader on whether a layout comes out.
  EXPECT_EQ(parseWaveHeader(*in, kEntryOffset, size).has_value(), read.layout.has_value());
  if (c.error != WaveHeaderError::None) {
    EXPECT_FALSE(read.layout);
    return;
  }
  ASSERT_TRUE(read.layout);
  EXPECT_EQ(read.layout->format, kStereo16);
  // dataStart is a position in the whole file, so the entry's offset is added to the offset the
  // case gives.
  EXPECT_EQ(read.layout->dataStart, kEntryOffset + c.dataStart);
  EXPECT_EQ(read.layout->dataLength, c.dataLength);
}

// Worked offsets: the plain layout is 12 + 24 + 8 = 44. An extension adds 2 (46), a fact chunk
// adds 12 (56), and the LIST chunk adds 8 + 26 = 34 (78, then 90 with a fact chunk after it). The
// odd junk chunk takes 8 + 3 + 1 padding byte (56), and the two empty JUNK chunks take 16 (60).
INSTANTIATE_TEST_SUITE_P(
    Headers, WaveHeaderReadTest,
    ::testing::Values(
        // Read at the fixed places, as they always were.
        ParseCase{"Plain", cat({kRiffWave, kFormat16, kData}), WaveHeaderError::None, 44, 8},
        ParseCase{"Extension", cat({kRiffWave, formatChunk(18), le16(0), kData}),
                  WaveHeaderError::None, 46, 8},
        // An odd extension is not padded there: the data chunk is taken right after it.
        ParseCase{"OddExtensionUnpadded", cat({kRiffWave, formatChunk(19), le16(1), {0x7F}, kData}),
                  WaveHeaderError::None, 47, 8},
        ParseCase{"Fact", cat({kRiffWave, kFormat16, kFact, kData}), WaveHeaderError::None, 56, 8},
        ParseCase{"FactOfOddSizeUnpadded",
                  cat({kRiffWave, kFormat16, text("fact"), le32(5), {1, 2, 3, 4, 5}, kData}),
                  WaveHeaderError::None, 57, 8},
        ParseCase{"ExtensionThenFact", cat({kRiffWave, formatChunk(18), le16(0), kFact, kData}),
                  WaveHeaderError::None, 58, 8},
        // Found by walking the chunks.
        ParseCase{"ListBeforeData", cat({kRiffWave, kFormat16, kList, kData}),
                  WaveHeaderError::None, 78, 8},
        ParseCase{"ExtensionThenList", cat({kRiffWave, formatChunk(18), le16(0), kList, kData}),
                  WaveHeaderError::None, 80, 8},
        ParseCase{"ListThenFact", cat({kRiffWave, kFormat16, kList, kFact, kData}),
                  WaveHeaderError::None, 90, 8},
        // Three bytes and a padding byte: without the padding "\0dat" would be the next id.
        ParseCase{"OddUnknownChunk",
                  cat({kRiffWave, kFormat16, text("junk"), le32(3), text("dat"), {0}, kData}),
                  WaveHeaderError::None, 56, 8},
        ParseCase{"OddExtensionPadded",
                  cat({kRiffWave, formatChunk(19), le16(1), {0x7F}, {0}, kData}),
                  WaveHeaderError::None, 48, 8},
        ParseCase{"EmptyChunks",
                  cat({kRiffWave, kFormat16, text("JUNK"), le32(0), text("JUNK"), le32(0), kData}),
                  WaveHeaderError::None, 60, 8},
        // Refused, each for its reason.
        ParseCase{"CutInTheFormat", cut(cat({kRiffWave, kFormat16, kData}), 30),
                  WaveHeaderError::CutShort},
        ParseCase{"NotPcm", cat({kRiffWave, formatChunk(16, 3), kData}), WaveHeaderError::NotPcm},
        ParseCase{"DataPastTheEntry",
                  cat({kRiffWave, kFormat16, text("data"), le32(9), {1, 2, 3, 4, 5, 6, 7, 8}}),
                  WaveHeaderError::DataPastEnd},
        ParseCase{
            "DataPastTheEntryAfterList",
            cat({kRiffWave, kFormat16, kList, text("data"), le32(9), {1, 2, 3, 4, 5, 6, 7, 8}}),
            WaveHeaderError::DataPastEnd},
        ParseCase{"CutBeforeTheDataLength", cat({kRiffWave, kFormat16, text("data"), le16(8)}),
                  WaveHeaderError::NoDataChunk},
        ParseCase{"NoDataChunk", cat({kRiffWave, kFormat16, kList}), WaveHeaderError::NoDataChunk},
        ParseCase{"ChunkRunsPastTheEntry",
                  cat({kRiffWave, kFormat16, text("LIST"), le32(8), {0, 0, 0, 0}}),
                  WaveHeaderError::NoDataChunk},
        ParseCase{"ChunkOfHugeOddLength",
                  cat({kRiffWave, kFormat16, text("LIST"), le32(0xFFFFFFFF), kData}),
                  WaveHeaderError::NoDataChunk},
        ParseCase{
            "ExtensionPastTheEntry",
            cat({kRiffWave, kFormat16, {0xF0, 0xFF, 0, 0}, le32(8), {1, 2, 3, 4, 5, 6, 7, 8}}),
            WaveHeaderError::NoDataChunk},
        ParseCase{"ListBeforeDataOutsideWave",
                  cat({text("RIFF"), le32(0), text("AVI "), kFormat16, kList, kData}),
                  WaveHeaderError::NoDataChunk}),
    [](const auto& info) { return std::string(info.param.name); });

// What a game maker is told about a sound that would not load.
TEST(SoundProblem, NamesWhatIsWrongWithAWaveHeaderAndNothingForOneThatReads) {
  struct Case {
    Bytes bytes;
    std::string problem;
  };
  // An empty string means the header reads. A non-PCM format and data running past the entry share
  // one message, and a RIFF header alone ends before any format field.
  const Case cases[] = {
      {cat({kRiffWave, kFormat16, kList, kData}), ""},
      {cat({kRiffWave, formatChunk(16, 2), kData}),
       "bad wave header (not PCM, or data past the end of the entry)"},
      {cat({kRiffWave, kFormat16, text("data"), le32(9), {1, 2, 3, 4, 5, 6, 7, 8}}),
       "bad wave header (not PCM, or data past the end of the entry)"},
      {cat({kRiffWave, kFormat16, kList}), "bad wave header (no data chunk inside the entry)"},
      {kRiffWave, "bad wave header (the header ends before its format fields)"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    StoredSound s = storeSound(dir.path() / "s.lnk", c.bytes);
    EXPECT_EQ(soundProblem(s.file, s.offset, s.size), c.problem) << c.problem;
  }
}

// Made with "ffmpeg -f lavfi -i sine=frequency=440:duration=0.2 -ac 1 -ar 22050" (ffmpeg
// 5.1), which writes a "LIST" chunk between the format chunk and the data.
TEST_F(MixerTest, PlaysAWaveAsFfmpegWritesIt) {
  const Bytes wave = readFixture("ffmpeg_sine_440hz_200ms.wav");
  // The plain layout would have its data chunk at byte 36. The fixture has LIST there, so the data
  // must be found by walking the chunks.
  ASSERT_EQ(std::string(wave.begin() + 36, wave.begin() + 40), "LIST");
  ASSERT_TRUE(load("SE_1", wave, kChannelPlayAtOnce));
  // A streamed channel accepts the same layout.
  EXPECT_TRUE(load("VOICE", wave, kChannelStreamed));
  device.advanceTo(150);
  // The sound lasts 200 ms: it is still playing at 150 ms and has ended by 400 ms.
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 1);
  device.advanceTo(400);
  EXPECT_EQ(mixer.isChannelPlaying("SE_1"), 0);
  const std::vector<std::int16_t> mix = capture();
  // Its sine peaks at an eighth of full scale, on both sides, and the mix is silent after it.
  int peak = 0;
  // 8000 frames is about 181 ms, inside the sound. The mono source must come out equal on both
  // sides.
  for (std::size_t f = 0; f < 8000; ++f) {
    peak = std::max(peak, std::abs(int(mix[2 * f])));
    EXPECT_EQ(mix[2 * f], mix[2 * f + 1]) << f;
  }
  // 4095 is about 32767 / 8, an eighth of full scale, within 256.
  EXPECT_NEAR(peak, 4095, 256);
  // Frames 11000..13000 fall at about 249..295 ms, after the 200 ms sound.
  for (std::size_t f = 11000; f < 13000; ++f) EXPECT_NEAR(mix[2 * f], 0, 64) << f;
}

TEST_F(MixerTest, LoadingANameInUseFailsAndLeavesTheChannelPlaying) {
  // The first wave lasts one second. Frame 20000, about 453 ms in, still carries the first wave's
  // index, so the refused load did not replace it.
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
  // A second release of the same name fails, because the first one already removed the channel.
  EXPECT_FALSE(mixer.releaseChannel("VOICE"));
  EXPECT_TRUE(load("VOICE", wave, 0));
}

TEST(MixerWithoutDevice, EveryOperationFails) {
  TempDir dir;
  StoredSound s = storeSound(dir.path() / "a.lnk", makeWave(kStereo16, indexedFrames(441)));
  // A mixer with no device still constructs, but it refuses every operation.
  SoundMixer mixer(nullptr);
  EXPECT_FALSE(mixer.hasDevice());
  EXPECT_FALSE(mixer.loadChannel("SE_1", s.file, s.offset, s.size, 0));
  EXPECT_FALSE(mixer.playChannel("SE_1", 0));
  EXPECT_FALSE(mixer.setChannelVolume("SE_1", 50));
}

}  // namespace
}  // namespace morvanta::test
