// The movie decoder alone, on files the ffmpeg tool makes.

#include "media/movie/movie_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/game_fixture.h"
#include "support/movie_files.h"

namespace morvanta::test {
namespace {

// decodeMore returns true while there is more to decode. The guard stops the loop after 100000
// calls, so a decoder that never finishes still ends the test.
MovieOutput decodeAll(MovieDecoder& decoder) {
  MovieOutput out;
  for (int guard = 0; decoder.decodeMore(out) && guard < 100000; ++guard) {
  }
  return out;
}

std::uint32_t colourAt(const MovieFrame& frame, int x, int yFromTop) {
  // Pixels are stored as blue, green, red. For example, bytes 0x10, 0x20, 0xF0 give 0xF02010.
  // rowFromTop hides the bottom-up row order.
  const std::uint8_t* p = frame.view().rowFromTop(yFromTop) + x * 3;
  return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

bool reddish(std::uint32_t c) {
  // Green is ignored: only a strong red byte and a weak blue byte count.
  return (c >> 16 & 0xFF) > 200 && (c & 0xFF) < 60;
}
bool bluish(std::uint32_t c) {
  return (c & 0xFF) > 200 && (c >> 16 & 0xFF) < 60;
}

class MovieDecoderTest : public ::testing::Test {
 protected:
  GameFolder folder;
};

TEST_F(MovieDecoderTest, PicturesComeAtTheirTimesInTheTargetSizeWithTheSound) {
  const auto file = folder.path("m.mpg");
  ASSERT_TRUE(makeMovie(file, movieFormats()[0], {{"red", 1000}, {"blue", 1000}}));
  auto decoder = MovieDecoder::open(file, {320, 240});
  ASSERT_NE(decoder, nullptr);
  EXPECT_TRUE(decoder->hasSound());
  // frameSize is the coded 160 x 120, while each frame is scaled to the 320 x 240 target. A stride
  // of 960 is 320 pixels of 3 bytes.
  EXPECT_EQ(decoder->frameSize(), (Size{160, 120}));
  EXPECT_EQ(decoder->frameMs(), 40);
  const MovieOutput out = decodeAll(*decoder);
  ASSERT_EQ(out.frames.size(), 50u);
  for (std::size_t i = 0; i < out.frames.size(); ++i) {
    EXPECT_EQ(out.frames[i].dueMs, std::int64_t(i) * 40) << i;
    EXPECT_EQ(out.frames[i].width, 320);
    EXPECT_EQ(out.frames[i].height, 240);
    EXPECT_EQ(out.frames[i].stride, 960);
  }
  // Frame 10 is due at 400 ms, in the red second; frame 40 is due at 1600 ms, in the blue one.
  EXPECT_TRUE(reddish(colourAt(out.frames[10], 160, 120)));
  EXPECT_TRUE(bluish(colourAt(out.frames[40], 160, 120)));
  // Two seconds of stereo at 44100 Hz, give or take the last MPEG audio frame.
  EXPECT_GE(out.sound.size(), 2u * 88200);
  EXPECT_LE(out.sound.size(), 2u * (88200 + 1152));
}

TEST_F(MovieDecoderTest, PicturesAreStoredBottomRowFirst) {
  const auto file = folder.path("tb.mpg");
  ASSERT_TRUE(makeTopRedBottomBlueMovie(file, 160, 120));
  auto decoder = MovieDecoder::open(file, {90, 70});
  ASSERT_NE(decoder, nullptr);
  EXPECT_FALSE(decoder->hasSound());
  const MovieOutput out = decodeAll(*decoder);
  ASSERT_FALSE(out.frames.empty());
  const MovieFrame& f = out.frames.front();
  // A 90-pixel row is 270 bytes and is padded up to the next multiple of 4, 272.
  EXPECT_EQ(f.stride, 272) << "rows padded to 4 bytes";
  // Rows 5 and 64 of 70, counted from the top, fall in the red top half and the blue bottom half.
  EXPECT_TRUE(reddish(colourAt(f, 45, 5)));
  EXPECT_TRUE(bluish(colourAt(f, 45, 64)));
  // Memory order: the first row in memory is the bottom row.
  const std::uint8_t* first = f.bytes.data() + 45 * 3;
  // The first pixel in memory at x = 45 has a strong blue byte, so memory starts with the bottom
  // row.
  EXPECT_GT(first[0], 200) << "blue byte of the bottom row";
}

TEST_F(MovieDecoderTest, MemoryAndFileGiveTheSamePicturesAndAnEmptyTargetNone) {
  const auto file = folder.path("m.avi");
  ASSERT_TRUE(makeMovie(file, movieFormats()[1], {{"green", 400}}));
  auto fromFile = MovieDecoder::open(file, {64, 48});
  // The same file, opened once by path and once from its bytes, must decode to identical frames
  // and sound.
  auto fromMemory = MovieDecoder::open(folder.readBytes("m.avi"), {64, 48});
  ASSERT_NE(fromFile, nullptr);
  ASSERT_NE(fromMemory, nullptr);
  const MovieOutput a = decodeAll(*fromFile);
  const MovieOutput b = decodeAll(*fromMemory);
  // 400 ms of 40 ms frames gives 10 frames.
  ASSERT_EQ(a.frames.size(), 10u);
  ASSERT_EQ(b.frames.size(), a.frames.size());
  for (std::size_t i = 0; i < a.frames.size(); ++i) EXPECT_EQ(a.frames[i].bytes, b.frames[i].bytes);
  EXPECT_EQ(a.sound, b.sound);

  // An empty target still yields every frame with its due time, 3 × 40 = 120 ms for frame 3, but
  // with no pixel bytes.
  auto unseen = MovieDecoder::open(file, {0, 0});
  ASSERT_NE(unseen, nullptr);
  const MovieOutput c = decodeAll(*unseen);
  ASSERT_EQ(c.frames.size(), 10u);
  EXPECT_TRUE(c.frames[3].bytes.empty());
  EXPECT_EQ(c.frames[3].dueMs, 120);
}

TEST_F(MovieDecoderTest, WhatIsNoMovieDoesNotOpen) {
  // Empty bytes, 5000 copies of one byte value and a missing path each give nullptr instead of a
  // decoder.
  EXPECT_EQ(MovieDecoder::open(std::vector<std::uint8_t>{}, {10, 10}), nullptr);
  EXPECT_EQ(MovieDecoder::open(std::vector<std::uint8_t>(5000, 0x5A), {10, 10}), nullptr);
  EXPECT_EQ(MovieDecoder::open(folder.path("missing.mpg"), {10, 10}), nullptr);
}

}  // namespace
}  // namespace morvanta::test
