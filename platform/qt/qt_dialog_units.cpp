/*
 * Turns dialog units into pixels from two font measurements taken once at construction.
 */
#include "platform/qt/qt_dialog_units.h"

#include <QFontMetrics>
#include <QStringLiteral>
#include <cmath>

namespace morvanta {
namespace {

constexpr int kAlphabetLength = 52;

// Windows measures the 52 Latin letters and rounds their mean width half up.
int averageCharWidth(const QFontMetrics& metrics) {
  const int total = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Halves the total twice with truncation and then rounds: a total of 390 gives 390/26 = 15, then
  // (15+1)/2 = 8, the mean of 7.5 rounded up.
  return (total / (kAlphabetLength / 2) + 1) / 2;
}

int scaled(int units, int base, int divisor) {
  return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
    : averageWidth_(averageCharWidth(QFontMetrics(font))), height_(QFontMetrics(font).height()) {}

int DialogUnits::x(int units) const {
  return scaled(units, averageWidth_, 4);
}

int DialogUnits::y(int units) const {
  return scaled(units, height_, 8);
}

QRect DialogUnits::toPixels(Rect bounds) const {
  const int left = x(bounds.left);
  const int top = y(bounds.top);
  // Width and height come from converted edges, so controls that share an edge in units still meet
  // in pixels.
  return {left, top, x(bounds.right) - left, y(bounds.bottom) - top};
}

QSize DialogUnits::toPixels(Size size) const {
  return {x(size.width), y(size.height)};
}

}  // namespace morvanta
