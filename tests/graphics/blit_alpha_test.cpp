// The primitives that take their opacity from an alpha plane or a key colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "media/graphics/blits.h"
#include "tests/graphics/graphics_test_util.h"

namespace morvanta {
namespace {

using test::Bgr;

class AlphaBlits : public ::testing::Test {
 protected:
  CrtRandom random;
  BlitContext context{random, 0};
};

struct CompositeCase {
  int alpha, s, o, expected;
};

TEST_F(AlphaBlits, CompositeThroughThePlaneEdgeValues) {
  const CompositeCase cases[] = {
      {0, 77, 200, 77},    // transparent: src unchanged
      {128, 0, 255, 127},  // half, lighter overlay
      {128, 255, 0, 127},  // half, darker overlay
      {255, 0, 255, 254},  // a lighter overlay stops one step short
      {255, 255, 0, 0},    // a darker one is reached exactly
  };
  for (const CompositeCase& c : cases) {
    Surface src = test::solid(1, 1, {std::uint8_t(c.s), std::uint8_t(c.s), std::uint8_t(c.s)});
    Surface overlay = test::solid(1, 1, {std::uint8_t(c.o), 0, 0});
    AlphaPlane plane = AlphaPlane::blank(1, 1);
    plane.opacity[0] = std::uint8_t(c.alpha);
    Surface dst(1, 1);
    BlitParams p = test::params(dst, src, &overlay, 1, 1);
    setCompositeThroughPlane(p, plane);
    compositeBlit(context, p);
    EXPECT_EQ(test::pixel(dst, 0, 0)[0], c.expected) << c.alpha << " " << c.s << " " << c.o;
  }
}

TEST_F(AlphaBlits, CompositeThroughThePlaneFollowsTheFormulaAtOffsets) {
  Surface src = test::noise(300, 9, 1);
  Surface overlay = test::noise(310, 12, 2);
  AlphaPlane plane = test::noisePlane(310, 12, 3);
  Surface dst = test::noise(300, 9, 4);
  BlitParams p = test::params(dst, src, &overlay, 290, 7);
  p.dstX = 4;
  p.dstY = 1;
  p.srcX = 6;
  p.srcY = 2;
  p.overlayX = 15;
  p.overlayY = 5;
  setCompositeThroughPlane(p, plane);
  compositeBlit(context, p);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 290; ++x) {
      const Bgr s = test::pixel(src, 6 + x, 2 + y);
      const Bgr o = test::pixel(overlay, 15 + x, 5 + y);
      const int a = plane.rowFromTop(5 + y)[15 + x];
      const Bgr want{test::refAlpha(s[0], o[0], a), test::refAlpha(s[1], o[1], a),
                     test::refAlpha(s[2], o[2], a)};
      ASSERT_EQ(test::pixel(dst, 4 + x, 1 + y), want) << x << " " << y;
    }
  }
}

TEST_F(AlphaBlits, CompositeOntoItsOwnSourceMatchesASeparateDestination) {
  Surface src = test::noise(50, 5, 5);
  Surface overlay = test::noise(50, 5, 6);
  AlphaPlane plane = test::noisePlane(50, 5, 7);
  Surface separate(50, 5);
  BlitParams p = test::params(separate, src, &overlay, 50, 5);
  setCompositeThroughPlane(p, plane);
  compositeBlit(context, p);
  p.dst = &src;
  compositeBlit(context, p);
  EXPECT_TRUE(test::samePixels(src, separate));
}

// A plane smaller than its overlay (only damaged data has one): outside it nothing is
// opaque, so the source shows.
TEST_F(AlphaBlits, CompositeOutsideTheOverlaysPlaneShowsTheSource) {
  Surface src = test::solid(4, 4, {10, 20, 30});
  Surface overlay = test::solid(4, 4, {200, 200, 200});
  AlphaPlane plane = AlphaPlane::blank(2, 3);
  std::fill(plane.opacity.begin(), plane.opacity.end(), 255);
  Surface dst(4, 4);
  BlitParams p = test::params(dst, src, &overlay, 4, 4);
  setCompositeThroughPlane(p, plane);
  compositeBlit(context, p);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inside = x < 2 && y < 3;
      EXPECT_EQ(test::pixel(dst, x, y)[0], inside ? 199 : 10) << x << " " << y;
    }
  }
  p.plane = nullptr;
  Surface untouched = test::solid(4, 4, {1, 1, 1});
  p.dst = &untouched;
  compositeBlit(context, p);
  EXPECT_TRUE(test::samePixels(untouched, test::solid(4, 4, {1, 1, 1})));
}

struct KeyCase {
  std::uint32_t key;
  Bgr overlayPixel;
  bool showsSource;
};

TEST_F(AlphaBlits, CompositeWithAKeyColour) {
  const KeyCase cases[] = {
      {0x000000, {0, 0, 0}, true},           // pure black is transparent
      {0x000000, {0, 0, 1}, false},          // red 1 is not black
      {0x000000, {1, 0, 0}, false},          // nor blue 1
      {0x0000FF, {0, 0, 255}, true},         // red in the low byte: the last surface byte
      {0x0000FF, {255, 0, 0}, false},        //
      {0x123456, {0x12, 0x34, 0x56}, true},  // blue 0x12, green 0x34, red 0x56
  };
  for (const KeyCase& c : cases) {
    Surface src = test::solid(1, 1, {7, 8, 9});
    Surface overlay = test::solid(1, 1, c.overlayPixel);
    Surface dst(1, 1);
    BlitParams p = test::params(dst, src, &overlay, 1, 1);
    setCompositeKey(p, c.key);
    compositeBlit(context, p);
    EXPECT_EQ(test::pixel(dst, 0, 0), (c.showsSource ? Bgr{7, 8, 9} : c.overlayPixel))
        << std::hex << c.key;
  }
}

// The pattern's opacity at clipped row i, column j, written as the rule reads.
int patternAlpha(const AlphaPlane& plane, int px, int py, int tw, int th, int srcX, int srcY, int i,
                 int j) {
  const int c0 = srcX < 0 ? (-srcX) % tw : 0;
  const int r0 = srcY < 0 ? (-srcY) % th : 0;
  const int column = (c0 + j) % tw;
  const int row = i < th - r0 ? i : (i - (th - r0)) % th;
  const int x = px + column;
  const int y = py + row;
  if (x >= plane.width || y >= plane.height) return 0;
  return plane.rowFromTop(y)[x];
}

struct PatternCase {
  const char* name;
  int srcX, srcY, dstX, dstY;
  int px, py, tw, th;
};

const PatternCase kPatternCases[] = {
    {"origin", 0, 0, 0, 0, 2, 1, 4, 3},
    {"source left of its surface", -5, 0, 0, 0, 2, 1, 4, 3},
    {"source above its surface", 0, -2, 0, 0, 2, 1, 4, 3},
    {"both negative", -7, -4, 1, 1, 0, 0, 5, 3},
    {"clipped by the destination only", 0, 0, -3, -2, 1, 1, 4, 3},
    {"tile reaching past the plane", 0, 0, 0, 0, 7, 6, 5, 4},
    {"whole plane as tile", 0, 0, 3, 2, 0, 0, 10, 8},
};

class PatternBlend : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternBlend, TilesThePatternFromTheUnclippedSourcePosition) {
  const PatternCase& c = GetParam();
  CrtRandom random;
  BlitContext context(random, 0);
  AlphaPlane plane = test::noisePlane(10, 8, 11);
  Surface src = test::noise(23, 17, 12);
  Surface overlay = test::noise(23, 17, 13);
  Surface dst = test::noise(23, 17, 14);
  const Surface before = dst;
  BlitParams p = test::params(dst, src, &overlay, 20, 15);
  p.srcX = c.srcX;
  p.srcY = c.srcY;
  p.dstX = c.dstX;
  p.dstY = c.dstY;
  p.overlayX = 1;
  p.overlayY = 2;
  p.plane = &plane;
  setPatternTile(p, {c.px, c.py, c.tw, c.th});
  patternBlendBlit(context, p);
  const ClippedBlit r = clipBlit(p);
  ASSERT_FALSE(r.empty());
  for (int y = 0; y < dst.height(); ++y) {
    for (int x = 0; x < dst.width(); ++x) {
      const int i = y - r.dstY;
      const int j = x - r.dstX;
      if (i < 0 || j < 0 || i >= r.height || j >= r.width) {
        ASSERT_EQ(test::pixel(dst, x, y), test::pixel(before, x, y));
        continue;
      }
      const int a = patternAlpha(plane, c.px, c.py, c.tw, c.th, c.srcX, c.srcY, i, j);
      const Bgr s = test::pixel(src, r.srcX + j, r.srcY + i);
      const Bgr o = test::pixel(overlay, r.overlayX + j, r.overlayY + i);
      const Bgr want{test::refAlpha(s[0], o[0], a), test::refAlpha(s[1], o[1], a),
                     test::refAlpha(s[2], o[2], a)};
      ASSERT_EQ(test::pixel(dst, x, y), want) << "row " << i << " column " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternBlend, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Black below, white over: each result is floor(a * 255 / 256) = a - 1, so the pixels
// show which pattern value each one took.
TEST_F(AlphaBlits, PatternBlendTileRowsAndColumnsWorkedOutByHand) {
  // Plane value at column x, row y (from the top): 50y + 10x + 10. The tile is the 3 x 2
  // block at (1, 1): row 0 holds 70, 80, 90; row 1 holds 120, 130, 140.
  AlphaPlane plane = AlphaPlane::blank(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) plane.rowFromTop(y)[x] = std::uint8_t(50 * y + 10 * x + 10);
  }
  Surface src = test::solid(8, 6, {0, 0, 0});
  Surface overlay = test::solid(8, 6, {255, 255, 255});
  Surface dst = test::solid(8, 6, {7, 7, 7});
  BlitParams p = test::params(dst, src, &overlay, 8, 5);
  // The source starts 4 columns left of and 1 row above its surface: the rectangle clips
  // to destination columns 4-7 and rows 1-4. Columns start at tile column 4 mod 3 = 1:
  // 1, 2, 0, 1. Rows: r0 = 1 mod 2 = 1, so the first 2 - 1 rows use tile row 0, then the
  // rows run 0, 1, 0.
  p.srcX = -4;
  p.srcY = -1;
  p.plane = &plane;
  setPatternTile(p, {1, 1, 3, 2});
  patternBlendBlit(context, p);
  const int expected[6][8] = {
      {7, 7, 7, 7, 7, 7, 7, 7},          //
      {7, 7, 7, 7, 79, 89, 69, 79},      // tile row 0
      {7, 7, 7, 7, 79, 89, 69, 79},      // tile row 0 again
      {7, 7, 7, 7, 129, 139, 119, 129},  // tile row 1
      {7, 7, 7, 7, 79, 89, 69, 79},      // tile row 0
      {7, 7, 7, 7, 7, 7, 7, 7},          // below the rectangle
  };
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t v = std::uint8_t(expected[y][x]);
      EXPECT_EQ(test::pixel(dst, x, y), (Bgr{v, v, v})) << "x " << x << " y " << y;
    }
  }
}

TEST_F(AlphaBlits, PatternBlendNeedsATileAndAPlane) {
  AlphaPlane plane = test::noisePlane(4, 4, 15);
  Surface src = test::noise(4, 4, 16);
  Surface overlay = test::noise(4, 4, 17);
  Surface dst = test::solid(4, 4, {5, 5, 5});
  BlitParams p = test::params(dst, src, &overlay, 4, 4);
  p.plane = &plane;
  setPatternTile(p, {0, 0, 0, 4});  // no width
  patternBlendBlit(context, p);
  setPatternTile(p, {0, 0, 4, 0});  // no height
  patternBlendBlit(context, p);
  setPatternTile(p, {0, 0, 4, 4});
  p.plane = nullptr;
  patternBlendBlit(context, p);
  EXPECT_TRUE(test::samePixels(dst, test::solid(4, 4, {5, 5, 5})));
}

}  // namespace
}  // namespace morvanta
