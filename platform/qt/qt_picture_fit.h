#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include "platform/geometry.h"

namespace morvanta {

// Where the game picture lies in the window's client area: the largest whole-pixel
// rectangle of the picture's aspect that fits, centred, with black bars around it. In
// window mode the area is the picture's own size and the rectangle covers it exactly.
class PictureFit {
 public:
  PictureFit() = default;
  PictureFit(Size picture, QSize area);
  // An area that starts elsewhere in the client area (below a menu bar, say).
  PictureFit(Size picture, QRect area);

  QRect target() const { return target_; }
  // Area pixels per game pixel, horizontally.
  double scale() const;
  bool identity() const { return target_.size() == QSize(picture_.width, picture_.height); }
  bool coversArea() const { return target_ == area_; }

  // An area position in game pixels, fractions kept.
  QPointF toGameExact(QPointF position) const;
  // The game pixel under an area position. Positions in the bars lie outside the picture,
  // on the same grid: negative to the left and above, width and height or more beyond.
  Point toGame(QPointF position) const;
  // The area rectangle that shows the game rectangle `area`; when scaled, grown by a
  // pixel so that the filtered edges are repainted too.
  QRect toArea(Rect area) const;

 private:
  Size picture_;
  QRect area_;
  QRect target_;
};

// Whether a picture scaled by `deviceScale` (device pixels per game pixel) is best drawn
// by copying pixels: at whole-number factors every game pixel becomes an equal square,
// while other factors give uneven pixels that smooth filtering hides.
bool sharpScaling(double deviceScale);

}  // namespace morvanta
