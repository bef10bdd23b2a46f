#include "platform/qt/qt_dialog_units.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

namespace morvanta {
namespace {

TEST(DialogUnits, AQuarterOfTheAverageWidthAndAnEighthOfTheHeight) {
  const DialogUnits units(6, 12);  // a 9-point Gothic at 96 dots per inch
  EXPECT_EQ(units.toPixels(Size{175, 73}), QSize(263, 110));
  // Each edge is converted on its own, as Windows maps dialog rectangles.
  EXPECT_EQ(units.toPixels(Rect{7, 7, 168, 15}), QRect(QPoint(11, 11), QPoint(251, 22)));
  EXPECT_EQ(units.toPixels(Rect{31, 52, 81, 66}), QRect(QPoint(47, 78), QPoint(121, 98)));
}

TEST(DialogUnits, AreMeasuredFromTheFont) {
  QFont font;
  font.setPointSize(9);
  const DialogUnits units(font);
  const QFontMetrics metrics(font);
  EXPECT_EQ(units.height(), metrics.height());
  EXPECT_GT(units.averageWidth(), 0);
  EXPECT_LE(units.averageWidth(), metrics.maxWidth());
}

}  // namespace
}  // namespace morvanta
