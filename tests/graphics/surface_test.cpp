// Surfaces: deep copies, depth conversion, rectangle fills and the bit-block copy.

#include "media/graphics/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "media/graphics/blit_copy.h"
#include "media/graphics/blit_pixel_format.h"
#include "tests/graphics/graphics_test_util.h"

namespace morvanta {
namespace {

using test::Bgr;

std::uint32_t rgbAt(const Surface& s, int x, int y) {
  std::vector<std::uint32_t> one(1);
  readRgbRow(s, x, y, one);
  return one[0];
}

// The target starts as a 2 x 2 noise picture, so the copy has to replace its size, depth, colour
// table and alpha plane rather than keep any of them.
TEST(Surface, CopyIsDeepWithTableAndAlphaPlane) {
  const std::vector<std::uint32_t> table{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  Surface source;
  ASSERT_TRUE(source.create(5, 3, 8, table));
  source.pixels()[0] = 3;
  source.alpha() = test::noisePlane(5, 3, 1);
  Surface copy = test::noise(2, 2, 2);
  ASSERT_TRUE(copySurface(copy, source));
  EXPECT_EQ(copy.width(), 5);
  EXPECT_EQ(copy.height(), 3);
  EXPECT_EQ(copy.bitCount(), 8);
  // Five one-byte pixels take a row of 8 bytes, so rows carry padding past the last pixel.
  EXPECT_EQ(copy.pitch(), 8);
  EXPECT_EQ(copy.pixels(), source.pixels());
  // The copied table may hold more entries than the four given, so only its start is compared.
  EXPECT_EQ(std::vector<std::uint32_t>(copy.colourTable().begin(), copy.colourTable().begin() + 4),
            table);
  ASSERT_TRUE(copy.alpha().has_value());
  EXPECT_EQ(copy.alpha()->opacity, source.alpha()->opacity);
  // Changing the copy's bytes and plane afterwards must leave the source as it was, which shows
  // that neither buffer is shared.
  copy.pixels()[0] = 1;
  copy.alpha()->opacity[0] ^= 1;
  EXPECT_EQ(source.pixels()[0], 3);
  EXPECT_NE(copy.alpha()->opacity[0], source.alpha()->opacity[0]);

  // Copying an empty surface still succeeds and empties the target.
  Surface empty;
  ASSERT_TRUE(copySurface(copy, empty));
  EXPECT_TRUE(copy.empty());
}

struct FillCase {
  int bitCount;
  std::uint32_t colourRef;
  // The bytes expected at pixel (1, 1); their count is how many bytes are checked.
  std::vector<std::uint8_t> firstPixelBytes;
};

TEST(Surface, FillSurfaceRectWritesTheColourInEachDepth) {
  const std::vector<std::uint32_t> greys{0x000000, 0x808080, 0xFFFFFF, 0xFF0000};
  const FillCase cases[] = {
      {24, 0x00332211, {0x33, 0x22, 0x11}},  // 0x00BBGGRR: blue first in memory
      {32, 0x00332211, {0x33, 0x22, 0x11, 0x00}},
      {16, 0x0000FF00, {0xE0, 0x03}},  // green 255 -> 31 << 5
      {8, 0x000000F0, {3}},            // red 240 is nearest to table entry 3 (pure red)
      {8, 0x00707070, {1}},            // a grey nearest to 0x808080
  };
  for (const FillCase& c : cases) {
    Surface s;
    ASSERT_TRUE(s.create(6, 4, c.bitCount, greys));
    fillSurfaceRect(s, 1, 1, 2, 2, c.colourRef);
    const std::size_t bytes = c.firstPixelBytes.size();
    // Pixel x = 1 starts bitCount / 8 bytes into the row: 1, 2, 3 or 4 bytes for the depths
    // tested.
    const std::uint8_t* at = s.row(1) + std::size_t(c.bitCount / 8);  // pixel (1, 1)
    EXPECT_EQ(std::vector<std::uint8_t>(at, at + bytes), c.firstPixelBytes) << c.bitCount;
    // Outside the rectangle nothing changed.
    EXPECT_EQ(rgbAt(s, 0, 1), 0u);
    EXPECT_EQ(rgbAt(s, 3, 1), 0u);
    EXPECT_EQ(rgbAt(s, 1, 0), 0u);
    EXPECT_EQ(rgbAt(s, 1, 3), 0u);
    // The far corner of the 2 x 2 rectangle must hold the same colour as its first pixel.
    EXPECT_EQ(rgbAt(s, 2, 2), rgbAt(s, 1, 1));
  }
}

TEST(Surface, FillSurfaceRectClipsAndIgnoresEmptySizes) {
  Surface s(4, 4);
  // At (-2, -2) with size 4 x 4, the fill clips to the 2 x 2 corner at the origin. The three fills
  // after it have a zero width, a negative width and a start past the right edge, and all must
  // draw nothing.
  fillSurfaceRect(s, -2, -2, 4, 4, 0xFFFFFF);
  fillSurfaceRect(s, 3, 3, 0, 5, 0x0000FF);
  fillSurfaceRect(s, 3, 3, -2, 5, 0x0000FF);
  fillSurfaceRect(s, 5, 0, 4, 4, 0x0000FF);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const std::uint8_t v = (x < 2 && y < 2) ? 255 : 0;
      EXPECT_EQ(test::pixel(s, x, y), (Bgr{v, v, v})) << x << " " << y;
    }
  }
  // 0x000000FF puts 255 in byte 2, the red byte, which agrees with the 0x00BBGGRR order.
  s.fill(0x000000FF);
  EXPECT_EQ(test::pixel(s, 3, 3), (Bgr{0, 0, 255}));
}

struct DepthCase {
  int bitCount;
  std::uint32_t rgb;           // written at 24 bits
  std::uint32_t roundTripRgb;  // read back after going through the depth
};

TEST(Surface, ConvertSurfaceDepthConvertsColours) {
  const std::vector<std::uint32_t> table{0x000000, 0xFFFFFF, 0x0000FF, 0xFF8000};
  // 16 bits keep 5 bits a channel, widened again by repeating the top bits; the indexed
  // depths take the nearest table entry.
  const DepthCase cases[] = {
      {32, 0x123456, 0x123456}, {16, 0x123456, 0x103152}, {16, 0xFFFFFF, 0xFFFFFF},
      {8, 0xF08010, 0xFF8000},  {4, 0x0000F0, 0x0000FF},  {1, 0xE0E0E0, 0xFFFFFF},
      {1, 0x202020, 0x000000},
  };
  for (const DepthCase& c : cases) {
    Surface s(9, 2);
    const std::vector<std::uint32_t> line(9, c.rgb);
    // Only row 1 is written, so row 0 stays black and shows that the conversion does not smear
    // colours across rows.
    writeRgbRow(s, 0, 1, line);
    s.alpha() = test::noisePlane(9, 2, 3);
    const auto alpha = s.alpha()->opacity;
    ASSERT_TRUE(convertSurfaceDepth(s, c.bitCount, table));
    EXPECT_EQ(s.bitCount(), c.bitCount);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(rgbAt(s, x, 1), c.roundTripRgb) << c.bitCount << " " << x;
    EXPECT_EQ(rgbAt(s, 4, 0), 0u);
    ASSERT_TRUE(s.alpha().has_value());
    EXPECT_EQ(s.alpha()->opacity, alpha);
    // Going back to 24 bits and reading the ninth pixel checks the last pixel of a row whose 1- or
    // 4-bit packing does not fill its final byte.
    ASSERT_TRUE(convertSurfaceDepth(s, 24));
    EXPECT_EQ(test::pixel(s, 8, 1)[2], std::uint8_t(c.roundTripRgb >> 16));
  }
}

TEST(Surface, ConvertSurfaceDepthToTheSameCountOrAnUnknownOneChangesNothing) {
  Surface s = test::noise(3, 3, 4);
  const auto bytes = s.pixels();
  EXPECT_TRUE(convertSurfaceDepth(s, 24));
  // 7 is not a known depth: the call fails and leaves the 24-bit bytes untouched.
  EXPECT_FALSE(convertSurfaceDepth(s, 7));
  EXPECT_EQ(s.bitCount(), 24);
  EXPECT_EQ(s.pixels(), bytes);
}

TEST(BlockCopy, CopiesAClippedRectangleAndReportsIt) {
  Surface src = test::noise(10, 10, 5);
  Surface dst = test::solid(8, 8, {1, 2, 3});
  // The destination x of -2 clips to 0, which cuts the width to 4 and moves the source x from 4 to
  // 6. Rows from y = 3 in an 8-high target leave 5. The returned rectangle is the clipped one.
  const ClippedBlit c = blockCopy(dst, -2, 3, 6, 10, src, 4, 0);
  EXPECT_EQ(c.dstX, 0);
  EXPECT_EQ(c.dstY, 3);
  EXPECT_EQ(c.width, 4);
  EXPECT_EQ(c.height, 5);
  EXPECT_TRUE(test::sameRect(dst, 0, 3, src, 6, 0, 4, 5));
  // The pixel just right of the copied columns and the one just above the copied rows keep the
  // solid colour.
  EXPECT_EQ(test::pixel(dst, 4, 3), (Bgr{1, 2, 3}));
  EXPECT_EQ(test::pixel(dst, 0, 2), (Bgr{1, 2, 3}));
}

TEST(BlockCopy, OverlappingCopiesWithinOneSurfaceMoveThePicture) {
  for (const auto& [dx, dy] :
       {std::pair{2, 3}, std::pair{-2, -3}, std::pair{1, -1}, std::pair{-1, 2}}) {
    Surface s = test::noise(12, 12, 6);
    const Surface before = s;
    // Results are compared with a copy saved before the move, so each direction must behave as if
    // the source were read in full before any write.
    blockCopy(s, 3 + dx, 3 + dy, 6, 6, s, 3, 3);
    EXPECT_TRUE(test::sameRect(s, 3 + dx, 3 + dy, before, 3, 3, 6, 6)) << dx << " " << dy;
  }
}

TEST(BlockCopy, IndexedPicturesKeepTheirIndicesBetweenEqualTables) {
  const std::vector<std::uint32_t> table{0x000000, 0x000000, 0xFFFFFF, 0x00FF00};
  Surface src;
  Surface dst;
  ASSERT_TRUE(src.create(7, 1, 4, table));
  ASSERT_TRUE(dst.create(7, 1, 4, table));
  writeRawRow(src, 0, 0, std::vector<std::uint32_t>{1, 2, 3, 0, 1, 2, 3});
  // Destination columns 1 to 5 receive source indices 1, 2, 3, 0, 1 as they are, and columns 0 and
  // 6 stay 0.
  blockCopy(dst, 1, 0, 5, 1, src, 0, 0);
  std::vector<std::uint32_t> got(7);
  readRawRow(dst, 0, 0, got);
  // Index 1 shares its colour with index 0 and still arrives as 1.
  EXPECT_EQ(got, (std::vector<std::uint32_t>{0, 1, 2, 3, 0, 1, 0}));
}

TEST(AlphaPlane, BlankPlanesAreTransparentAndAddressedFromTheTop) {
  AlphaPlane plane = AlphaPlane::blank(3, 2);
  ASSERT_TRUE(plane.complete());
  EXPECT_EQ(plane.opacity.size(), 6u);
  EXPECT_EQ(std::count(plane.opacity.begin(), plane.opacity.end(), 0), 6);
  plane.rowFromTop(0)[2] = 9;
  // In a 3 x 2 plane, row 0 from the top is row 1 in memory, so element 2 of it is opacity[1 * 3 +
  // 2] = opacity[5].
  EXPECT_EQ(plane.opacity[5], 9);  // the top row is the last in memory
  // A plane of zero width is not complete.
  EXPECT_FALSE(AlphaPlane::blank(0, 4).complete());
}

}  // namespace
}  // namespace morvanta
