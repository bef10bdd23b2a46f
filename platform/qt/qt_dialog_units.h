#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "platform/geometry.h"

namespace morvanta {

// Dialog units of a dialog font turned into pixels the way Windows does it: a horizontal
// unit is a quarter of the font's average character width, a vertical unit an eighth of
// its height, so a dialog keeps its proportions in any font.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  DialogUnits(int averageWidth, int height) : averageWidth_(averageWidth), height_(height) {}

  int x(int units) const;
  int y(int units) const;
  QRect toPixels(Rect bounds) const;
  QSize toPixels(Size size) const;

  int averageWidth() const { return averageWidth_; }
  int height() const { return height_; }

 private:
  int averageWidth_;
  int height_;
};

}  // namespace morvanta
