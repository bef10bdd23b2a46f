#include "platform/qt/qt_dialog_units.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QString>

namespace morvanta {
namespace {

TEST(DialogUnits, AQuarterOfTheAverageWidthAndAnEighthOfTheHeight) {
  const DialogUnits units(6, 12);  // a 9-point Gothic at 96 dots per inch
  EXPECT_EQ(units.toPixels(Size{175, 73}), QSize(263, 110));
  // Each edge is converted on its own, as Windows maps dialog rectangles.
  EXPECT_EQ(units.toPixels(Rect{7, 7, 168, 15}), QRect(QPoint(11, 11), QPoint(251, 22)));
  EXPECT_EQ(units.toPixels(Rect{31, 52, 81, 66}), QRect(QPoint(47, 78), QPoint(121, 98)));
}

// Faces whose letters' advances are known from their tables, at 13 pixels without hinting so
// the advances are the design ones: the average width is the 52 letters A-Z a-z measured
// together, their mean rounded half up; the height is the ascent and descent (1802 and 246
// of 2048 units in both faces: 11.44 and 1.56 pixels) each rounded up to whole pixels.
struct KnownFace {
  const char* family;
  int averageWidth;
  int height;
  const char* why;
};

constexpr KnownFace kKnownFaces[] = {
    {"IPAGothic", 7, 14,
     "every letter is half an em, 6.5 pixels: 338 in all, a mean of exactly 6.5, which rounds "
     "up (cutting it off, or rounding half to even, gives 6)"},
    {"IPAPGothic", 8, 14,
     "the letters add up to 62998 of 2048 units, 400 pixels: a mean of 7.69 (cutting it off "
     "gives 7; the face's own average width of 956 units, 6 pixels, is not the letters')"},
};

TEST(DialogUnits, AverageTheFiftyTwoLettersRoundingHalfUp) {
  for (const KnownFace& face : kKnownFaces) {
    SCOPED_TRACE(face.family);
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(13);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(font).family() != QString::fromLatin1(face.family)) {
      GTEST_SKIP() << face.family << " is not installed (scripts/install-deps installs it)";
    }
    const DialogUnits units(font);
    EXPECT_EQ(units.averageWidth(), face.averageWidth) << face.why;
    EXPECT_EQ(units.height(), face.height);
  }
}

}  // namespace
}  // namespace morvanta
