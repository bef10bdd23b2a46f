// The SG stream code on hand-built words: repeat, step, literal, the mask reloads, block
// headers inside bodies, and the row orders of SG images and A-planes.

#include <gtest/gtest.h>

#include "common/file.h"
#include "media/graphics/image_decoder.h"
#include "tests/graphics_io/reference_decoder.h"
#include "tests/graphics_io/test_bytes.h"

namespace morvanta {
namespace {

using testing::aPlane;
using testing::APlaneSpec;
using testing::Block;
using testing::Bytes;
using testing::sgImage;
using testing::SgLayout;

// The plane's bytes in memory order (bottom row first).
Bytes planeBytes(const Bytes& encoded) {
  std::optional<AlphaPlane> plane = decodeAlphaPlane(encoded);
  EXPECT_TRUE(plane.has_value());
  return plane ? plane->opacity : Bytes{};
}

// One stored row of `width` bytes, one block.
Bytes oneRow(int width, std::uint8_t initial, std::vector<std::uint32_t> words) {
  return planeBytes(aPlane({width, 1, 1, {Block{{initial}, std::move(words)}}}));
}

TEST(SgStream, RepeatKeepsTheRunningValue) {
  EXPECT_EQ(oneRow(3, 77, {0b111}), (Bytes{77, 77, 77}));
}

TEST(SgStream, StepsBothWaysWithNibbleFifteenMovingBySixteen) {
  // Words in load order: repeat, mode, sign, nibble. Steps -16, +1, +16, -1 from 5.
  EXPECT_EQ(oneRow(4, 5, {0, 0b1111, 0b1001, 0x0F0F}), (Bytes{245, 246, 6, 5}));
}

TEST(SgStream, LiteralsTakeBytesLowFirst) {
  EXPECT_EQ(oneRow(3, 0, {0, 0, 0x00332211}), (Bytes{0x11, 0x22, 0x33}));
}

TEST(SgStream, MixedUsesAdvanceOnlyTheMasksTheyUse) {
  // repeat, literal 9, step +2, repeat, literal 8: the mode mask moves only on the
  // non-repeats, the literal mask only on literals.
  const std::vector<std::uint32_t> words = {0b01001, 0b010, 0x0809, 0b0, 0x1};
  EXPECT_EQ(oneRow(5, 4, words), (Bytes{4, 9, 11, 11, 8}));
}

TEST(SgStream, RepeatWordReloadsAfterThirtyTwoUses) {
  Bytes expected(32, 50);
  expected.insert(expected.end(), {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(oneRow(38, 50, {0xFFFFFFFF, 0, 0, 0x04030201, 0x0605}), expected);
}

TEST(SgStream, NibbleWordReloadsAfterEightSteps) {
  // Nine steps of +1 .. +9; the ninth nibble comes from a second nibble word.
  EXPECT_EQ(oneRow(9, 0, {0, 0x1FF, 0, 0x76543210, 0x8}), (Bytes{1, 3, 6, 10, 15, 21, 28, 36, 45}));
}

TEST(SgStream, SignWordReloadsAfterThirtyTwoSteps) {
  // 33 steps of -1. Bytes 0, 8, 16 and 24 load nibble words; byte 32 loads a new repeat,
  // mode, sign and nibble word, in that order.
  const std::vector<std::uint32_t> words = {0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0, 0, 1, 1, 0};
  Bytes expected;
  for (int i = 1; i <= 33; ++i) expected.push_back(std::uint8_t(100 - i));
  EXPECT_EQ(oneRow(33, 100, words), expected);
}

TEST(SgStream, EveryBlockStartsFreshWordsAndTakesTheHeaderFromTheBody) {
  // Block 0 uses two bits of its repeat word; block 1 must load its own.
  const Bytes encoded = aPlane({2, 2, 1, {Block{{7}, {0b11}}, Block{{9}, {0b11}}}});
  EXPECT_EQ(planeBytes(encoded), (Bytes{7, 7, 9, 9}));
}

TEST(SgStream, RowsStartFromTheFirstByteOfThePreviousRow) {
  // Row 0 literal 1, 2; row 1 all repeats gives 1, 1.
  const Bytes encoded = aPlane({2, 2, 2, {Block{{0}, {0b1100, 0, 0x0201}}}});
  EXPECT_EQ(planeBytes(encoded), (Bytes{1, 2, 1, 1}));
}

TEST(APlane, FirstStoredRowIsTheBottomRow) {
  const Bytes encoded = aPlane({1, 2, 2, {Block{{0}, {0, 0, 0x2010}}}});
  std::optional<AlphaPlane> plane = decodeAlphaPlane(encoded);
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->rowFromTop(1)[0], 0x10);
  EXPECT_EQ(plane->rowFromTop(0)[0], 0x20);
}

TEST(SgImage, FirstStoredRowIsTheTopRowInBlueGreenRedOrder) {
  // 2 x 2: row 0 literals (1,2,3)(4,5,6); row 1 all repeats -> (1,2,3)(1,2,3).
  SgLayout layout{2, 2, 2, {Block{{0, 0, 0}, {0xFC0, 0, 0x04030201, 0x0605}}}};
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, sgImage(layout)));
  EXPECT_EQ(surface.bitCount(), 24);
  ASSERT_EQ(surface.width(), 2);
  ASSERT_EQ(surface.height(), 2);
  EXPECT_EQ(Bytes(surface.row(0), surface.row(0) + 6), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Bytes(surface.row(1), surface.row(1) + 6), (Bytes{1, 2, 3, 1, 2, 3}));
  EXPECT_FALSE(surface.alpha());
}

TEST(SgImage, AllRepeatsCopyTheBlockInitialValues) {
  SgLayout layout{3, 2, 2, {Block{{10, 20, 30}, {0x3FFFF}}}};
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, sgImage(layout)));
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(Bytes(surface.row(y), surface.row(y) + 9),
              (Bytes{10, 20, 30, 10, 20, 30, 10, 20, 30}));
  }
}

TEST(SgImage, BlocksSplitTheRows) {
  SgLayout layout{1, 3, 2, {Block{{1, 2, 3}, {0x3F}}, Block{{4, 5, 6}, {0x7}}}};
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, sgImage(layout)));
  EXPECT_EQ(Bytes(surface.row(1), surface.row(1) + 3), (Bytes{1, 2, 3}));
  EXPECT_EQ(Bytes(surface.row(2), surface.row(2) + 3), (Bytes{4, 5, 6}));
}

SgLayout withAlpha(std::uint32_t flag) {
  SgLayout layout{2, 1, 1, {Block{{1, 2, 3}, {0x3F}}}};
  layout.alphaFlag = flag;
  layout.alpha = aPlane({2, 1, 1, {Block{{200}, {0b11}}}});
  return layout;
}

TEST(SgImage, AlphaFlagOneAttachesThePlane) {
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, sgImage(withAlpha(1))));
  ASSERT_TRUE(surface.alpha());
  EXPECT_EQ(surface.alpha()->opacity, (Bytes{200, 200}));
}

TEST(SgImage, AlphaFlagTwoMeansNoPlane) {
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, sgImage(withAlpha(2))));
  EXPECT_FALSE(surface.alpha());
}

TEST(SgImage, BitmapAlphaPlaneUsesTheBlueBytes) {
  SgLayout layout = withAlpha(1);
  layout.alpha = testing::bitmap({2, 1, 24, {}, {9, 0, 0, 8, 0, 0, 0, 0}});
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, sgImage(layout)));
  ASSERT_TRUE(surface.alpha());
  EXPECT_EQ(surface.alpha()->opacity, (Bytes{9, 8}));
}

TEST(SgImage, DecodesFromAFileAtAnOffset) {
  testing::ScratchDir dir;
  Bytes content(100, 0xEE);
  const Bytes image = sgImage(withAlpha(1));
  content.insert(content.end(), image.begin(), image.end());
  std::optional<File> file = File::open(dir.write("link.bin", content), File::Mode::ReadExisting);
  ASSERT_TRUE(file);
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, *file, 100));
  EXPECT_EQ(Bytes(surface.row(0), surface.row(0) + 6), (Bytes{1, 2, 3, 1, 2, 3}));
  ASSERT_TRUE(surface.alpha());
  std::optional<AlphaPlane> plane = decodeAlphaPlane(*file, 100 + image.size() - 36);
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->opacity, (Bytes{200, 200}));
  EXPECT_FALSE(decodeImage(surface, *file, 0));
  EXPECT_TRUE(surface.empty());
}

// Arbitrary words, enough or too few, through the engine's decoder and the plain
// word-by-word reference: both fail together or give the same bytes.
TEST(SgStream, AgreesWithThePlainReadingOnArbitraryStreams) {
  std::uint32_t seed = 2024;
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed ^ (seed >> 15);
  };
  int decoded = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const bool colour = trial % 2 == 0;
    const int channels = colour ? 3 : 1;
    const int width = 1 + int(random() % 40), height = 1 + int(random() % 8);
    const int rows = 1 + int(random() % std::uint32_t(height));
    std::vector<Block> blocks;
    for (int first = 0; first < height; first += rows) {
      Block block{{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())}, {}};
      const int wanted = width * channels * std::min(rows, height - first) * 10 / 32 + 4;
      const int count = int(random() % std::uint32_t(wanted + wanted / 4));
      for (int i = 0; i < count; ++i) {
        const std::uint32_t pick = random() % 8;
        block.words.push_back(pick == 0 ? 0u : pick == 1 ? 0xFFFFFFFFu : random());
      }
      blocks.push_back(std::move(block));
    }
    const Bytes file =
        colour ? sgImage({width, height, rows, blocks}) : aPlane({width, height, rows, blocks});
    const std::optional<Bytes> expected = testing::ReferenceDecoder::decode(file);
    Bytes actual;
    if (colour) {
      Surface surface;
      if (decodeImage(surface, file)) {
        for (int y = 0; y < height; ++y)
          actual.insert(actual.end(), surface.row(y), surface.row(y) + width * 3);
      }
    } else if (std::optional<AlphaPlane> plane = decodeAlphaPlane(file)) {
      actual = plane->opacity;
    }
    ASSERT_EQ(expected.has_value(), !actual.empty()) << "trial " << trial;
    if (expected) {
      EXPECT_EQ(*expected, actual) << "trial " << trial;
      ++decoded;
    }
  }
  // Both outcomes must have been seen plenty.
  EXPECT_GT(decoded, 100);
  EXPECT_LT(decoded, 500);
}

}  // namespace
}  // namespace morvanta
