/*
 * Tests renderGlyphPlane, which turns a glyph's 0..64 coverage levels into a top-down opacity
 * plane, at full size or halved, and returns where to place that plane.
 */
#include "media/message_window/glyph_plane.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvanta {
namespace {

Glyph glyphOf(int width, int height, std::vector<std::uint8_t> levels, int ox = 0, int oy = 0) {
  Glyph g;
  g.width = width;
  g.height = height;
  g.levels = std::move(levels);
  g.originX = ox;
  g.originY = oy;
  return g;
}

// Flattens the plane row by row from the top, so the expectations read like the level lists.
std::vector<int> topDown(const AlphaPlane& plane) {
  std::vector<int> out;
  for (int y = 0; y < plane.height; ++y)
    for (int x = 0; x < plane.width; ++x) out.push_back(plane.rowFromTop(y)[x]);
  return out;
}

TEST(GlyphPlane, LevelsScaleToOpacityWithTheTopRowOnTop) {
  AlphaPlane plane;
  // Levels 64, 32, 1 and 0 become 255, 127, 3 and 0; origin y 9 plus descent 3 gives 12.
  const Point origin = renderGlyphPlane(glyphOf(2, 2, {64, 32, 1, 0}, 1, 9), 3, false, plane);
  EXPECT_EQ(topDown(plane), (std::vector<int>{255, 127, 3, 0}));
  EXPECT_EQ(origin, (Point{1, 12}));  // origin y counts from the descent line
}

TEST(GlyphPlane, HalvingAnOddSizeAveragesBlocksAndKeepsTheLastColumnAndRow) {
  // 3 x 3: plane 2 x 2. Row 0 averages rows 0-1; the last plane row uses bitmap row 2 only.
  AlphaPlane plane;
  renderGlyphPlane(glyphOf(3, 3,
                           {64, 0, 32,  //
                            0, 64, 32,  //
                            16, 48, 8}),
                   0, true, plane);
  ASSERT_EQ(plane.width, 2);
  ASSERT_EQ(plane.height, 2);
  // (64+0+0+64)/4 = 32 -> 127; (32+32)/2 = 32 -> 127; (16+48)/2 = 32 -> 127; 8 -> 31.
  EXPECT_EQ(topDown(plane), (std::vector<int>{127, 127, 127, 31}));
}

TEST(GlyphPlane, HalvingAnEvenHeightIgnoresTheLastBitmapRow) {
  AlphaPlane plane;
  // Width 2 halves to one column. Plane row 0 averages bitmap rows 0 and 1 (all 64, so 255). Row 1
  // averages row 2 alone, (0 + 64) / 2 = 32, giving 127, and row 3 is not read.
  renderGlyphPlane(glyphOf(2, 4,
                           {64, 64,  //
                            64, 64,  //
                            0, 64,   //
                            64, 64}),
                   0, true, plane);
  ASSERT_EQ(plane.height, 2);
  EXPECT_EQ(topDown(plane), (std::vector<int>{255, 127}));
}

TEST(GlyphPlane, HalvedOriginsRoundXDownAndYUp) {
  struct Case {
    int ox, oy, descent;
    Point expected;
  };
  for (const Case& c :
       {Case{5, 20, 5, {2, 13}}, Case{4, 20, 4, {2, 12}}, Case{-3, 0, 0, {-2, 0}}}) {
    AlphaPlane plane;
    EXPECT_EQ(renderGlyphPlane(glyphOf(2, 2, {1, 1, 1, 1}, c.ox, c.oy), c.descent, true, plane),
              c.expected)
        << c.ox << "," << c.oy;
  }
}

TEST(GlyphPlane, AGlyphWithoutABlackBoxGivesAnEmptyPlane) {
  // The plane starts non-empty to show that rendering replaces its earlier contents.
  AlphaPlane plane = AlphaPlane::blank(4, 4);
  renderGlyphPlane(glyphOf(0, 0, {}), 2, true, plane);
  EXPECT_EQ(plane.width, 0);
  EXPECT_TRUE(plane.opacity.empty());
  // Levels shorter than the size claim (damaged input) draw nothing either.
  renderGlyphPlane(glyphOf(4, 4, {64}), 2, false, plane);
  EXPECT_EQ(plane.width, 0);
}

}  // namespace
}  // namespace morvanta
