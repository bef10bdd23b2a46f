/*
 * Checks clipBlit, which trims a blit rectangle against the destination, the source and, when
 * there is one, the overlay surface, and moves every origin by the amount cut from the start. Each
 * table case builds the surfaces and sets the positions on parameters from test::params. It then
 * compares the clipped rectangle field by field, and a case that expects nothing only asks for
 * empty(). A negative size is read as a rectangle that ends at the given position. Two more tests
 * cover missing surfaces and values near the int limits.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "media/graphics/blits.h"
#include "tests/graphics/graphics_test_util.h"

namespace morvanta {
namespace {

struct ClipCase {
  const char* name;
  int srcWidth, srcHeight;          // the destination is always 640 x 480
  int overlayWidth, overlayHeight;  // 0: no overlay
  int dstX, dstY, width, height, srcX, srcY, overlayX, overlayY;
  ClippedBlit expected;  // width 0: nothing to draw
};

// Take "negative width across 0": width -10 ending at x 3 spans -6 to 3, and the 6 columns left of
// 0 are cut, leaving 4. Source x 20 becomes 20 - 9 + 6 = 17.
const ClipCase kClipCases[] = {
    {"inside", 640, 480, 0, 0, 10, 20, 30, 40, 1, 2, 0, 0, {10, 20, 30, 40, 1, 2, 0, 0}},
    {"wholly right of dst", 640, 480, 0, 0, 700, 0, 50, 50, 0, 0, 0, 0, {}},
    {"wholly above dst", 640, 480, 0, 0, 0, -60, 50, 50, 0, 0, 0, 0, {}},
    {"starts at x -10", 640, 480, 0, 0, -10, 0, 50, 10, 5, 0, 0, 0, {0, 0, 40, 10, 15, 0, 10, 0}},
    {"width 0", 640, 480, 0, 0, 10, 10, 0, 10, 0, 0, 0, 0, {}},
    {"height 0", 640, 480, 0, 0, 10, 10, 10, 0, 0, 0, 0, 0, {}},
    {"width -5 ends at x",
     640,
     480,
     0,
     0,
     10,
     10,
     -5,
     3,
     100,
     0,
     0,
     0,
     {6, 10, 5, 3, 96, 0, -4, 0}},
    {"height -1 is one row", 640, 480, 0, 0, 0, 7, 4, -1, 0, 7, 0, 0, {0, 7, 4, 1, 0, 7, 0, 0}},
    {"negative width across 0",
     640,
     480,
     0,
     0,
     3,
     0,
     -10,
     1,
     20,
     0,
     0,
     0,
     {0, 0, 4, 1, 17, 0, -3, 0}},
    {"source smaller", 100, 100, 0, 0, 0, 0, 100, 100, 50, 60, 0, 0, {0, 0, 50, 40, 50, 60, 0, 0}},
    {"source position negative",
     640,
     480,
     0,
     0,
     0,
     0,
     20,
     20,
     -5,
     -8,
     0,
     0,
     {5, 8, 15, 12, 0, 0, 5, 8}},
    {"overlay clips too",
     640,
     480,
     30,
     20,
     100,
     100,
     50,
     50,
     0,
     0,
     10,
     5,
     {100, 100, 20, 15, 0, 0, 10, 5}},
    {"overlay outside", 640, 480, 30, 20, 0, 0, 50, 50, 0, 0, 40, 0, {}},
};

class ClipBlitTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipBlitTest, ClipsEachRectangleToItsSurfaceAndToEachOther) {
  const ClipCase& c = GetParam();
  Surface dst(640, 480);
  Surface src(c.srcWidth, c.srcHeight);
  Surface overlay;
  if (c.overlayWidth > 0) overlay.create(c.overlayWidth, c.overlayHeight);
  BlitParams p = test::params(dst, src, c.overlayWidth > 0 ? &overlay : nullptr, c.width, c.height);
  p.dstX = c.dstX;
  p.dstY = c.dstY;
  p.srcX = c.srcX;
  p.srcY = c.srcY;
  p.overlayX = c.overlayX;
  p.overlayY = c.overlayY;
  const ClippedBlit r = clipBlit(p);
  if (c.expected.width == 0) {
    EXPECT_TRUE(r.empty());
    return;
  }
  EXPECT_EQ(r.dstX, c.expected.dstX);
  EXPECT_EQ(r.dstY, c.expected.dstY);
  EXPECT_EQ(r.width, c.expected.width);
  EXPECT_EQ(r.height, c.expected.height);
  EXPECT_EQ(r.srcX, c.expected.srcX);
  EXPECT_EQ(r.srcY, c.expected.srcY);
  // Without an overlay the expected overlay coordinates, which still carry the shift, are not
  // compared.
  if (c.overlayWidth > 0) {
    EXPECT_EQ(r.overlayX, c.expected.overlayX);
    EXPECT_EQ(r.overlayY, c.expected.overlayY);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipBlitTest, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) {
                           // Test names must be identifiers, so every character that is not a
                           // letter or digit becomes an underscore: "width -5 ends at x" runs as
                           // width__5_ends_at_x.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(ClipBlit, NeedsADestinationAndASource) {
  Surface surface(10, 10);
  BlitParams p = test::params(surface, surface, nullptr, 5, 5);
  p.src = nullptr;
  EXPECT_TRUE(clipBlit(p).empty());
  p.src = &surface;
  p.dst = nullptr;
  EXPECT_TRUE(clipBlit(p).empty());
}

TEST(ClipBlit, ExtremeValuesDoNotWrap) {
  Surface dst(10, 10);
  // A width of 0x7FFFFFFF starting at x 5 must be cut to the 5 columns left in the 10-wide
  // destination, with no overflow in the sum.
  BlitParams p = test::params(dst, dst, nullptr, 0x7FFFFFFF, 0x7FFFFFFF);
  p.dstX = 5;
  p.srcX = 5;
  ClippedBlit r = clipBlit(p);
  EXPECT_EQ(r.dstX, 5);
  EXPECT_EQ(r.width, 5);
  EXPECT_EQ(r.height, 10);
  // The most negative int as both width and position must come out empty rather than wrap into a
  // visible rectangle.
  p.width = int(0x80000000u);
  p.dstX = int(0x80000000u);
  EXPECT_TRUE(clipBlit(p).empty());
}

}  // namespace
}  // namespace morvanta
