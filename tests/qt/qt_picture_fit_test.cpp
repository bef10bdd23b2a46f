/*
 * Checks PictureFit, which places a game picture of fixed size in a window area of any size. The
 * tests cover the centred target rectangle and its bars, and the scale factor. They cover mapping
 * area points back to game pixels, flooring and without clamping, so points in the bars get
 * coordinates outside the picture. They also cover growing dirty game rectangles into area
 * rectangles and the test for whether a device scale copies pixels whole.
 */
#include "platform/qt/qt_picture_fit.h"

#include <gtest/gtest.h>

namespace morvanta {
namespace {

TEST(PictureFit, AWindowTheSizeOfThePictureMapsOneToOne) {
  const PictureFit fit({640, 480}, QSize(640, 480));
  EXPECT_TRUE(fit.identity());
  EXPECT_TRUE(fit.coversArea());
  EXPECT_EQ(fit.toGame(QPointF(12, 34)), (Point{12, 34}));
  EXPECT_EQ(fit.toGame(QPointF(12.7, 34.2)), (Point{12, 34}));
  // Rounding goes toward minus infinity rather than toward zero, so -0.5 lands on -1; y 700 lies
  // past the 480-high picture and is still returned as is.
  EXPECT_EQ(fit.toGame(QPointF(-0.5, 700)), (Point{-1, 700}));
  // The game rectangle is given as left, top, right, bottom, so {10, 20, 30, 40} is 20 by 20 at
  // (10, 20).
  EXPECT_EQ(fit.toArea({10, 20, 30, 40}), QRect(10, 20, 20, 20));
}

TEST(PictureFit, AWiderAreaGetsBarsLeftAndRight) {
  const PictureFit fit({640, 480}, QSize(1920, 1080));  // 2.25 times, 1440 wide
  EXPECT_EQ(fit.target(), QRect(240, 0, 1440, 1080));
  EXPECT_DOUBLE_EQ(fit.scale(), 2.25);
  EXPECT_FALSE(fit.coversArea());
  EXPECT_EQ(fit.toGame(QPointF(240, 0)), (Point{0, 0}));
  EXPECT_EQ(fit.toGame(QPointF(1679, 1079)), (Point{639, 479}));
  // In the bars, on the same grid as the picture.
  EXPECT_EQ(fit.toGame(QPointF(0, 540)), (Point{-107, 240}));
  // (1919 - 240) / 2.25 = 746.2, floored to 746; on the left, (0 - 240) / 2.25 = -106.7 floors to
  // -107.
  EXPECT_EQ(fit.toGame(QPointF(1919, 540)), (Point{746, 240}));
}

TEST(PictureFit, ATallerAreaGetsBarsAboveAndBelow) {
  const PictureFit fit({400, 200}, QSize(800, 600));
  EXPECT_EQ(fit.target(), QRect(0, 100, 800, 400));
  EXPECT_EQ(fit.toGame(QPointF(100, 300)), (Point{50, 100}));
  // The scale here is 2 and the target starts 100 down, so y 0 gives (0 - 100) / 2 = -50.
  EXPECT_EQ(fit.toGame(QPointF(10, 0)), (Point{5, -50}));
  EXPECT_EQ(fit.toGame(QPointF(10, 599)), (Point{5, 249}));
  // The exact form keeps the fraction: (120 - 100) / 2 = 10.0.
  EXPECT_DOUBLE_EQ(fit.toGameExact(QPointF(0, 120)).y(), 10.0);
}

TEST(PictureFit, ScaledDirtyRectanglesGrowByAPixelWithinThePicture) {
  const PictureFit fit({400, 200}, QSize(800, 600));
  // Scaled by 2 and moved down 100, game (10, 10)-(20, 20) covers (20, 120) to (39, 139)
  // inclusive; the expectation is one pixel wider on every side.
  EXPECT_EQ(fit.toArea({10, 10, 20, 20}), QRect(QPoint(19, 119), QPoint(40, 140)));
  // The one-pixel growth is clipped to the target, so the whole picture maps exactly onto it.
  EXPECT_EQ(fit.toArea({0, 0, 400, 200}), fit.target());
}

TEST(PictureFit, WholeNumberDeviceScalesCopyPixels) {
  EXPECT_TRUE(sharpScaling(1.0));
  EXPECT_TRUE(sharpScaling(2.0));
  EXPECT_TRUE(sharpScaling(3.0));
  EXPECT_FALSE(sharpScaling(1.25));
  EXPECT_FALSE(sharpScaling(2.25));
  EXPECT_FALSE(sharpScaling(0.5));
}

}  // namespace
}  // namespace morvanta
