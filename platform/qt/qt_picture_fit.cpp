/*
 * Computes the centred rectangle that keeps the picture's aspect once, at construction. The scale,
 * the position mapping and the repaint rectangles all come from it. An empty picture or area gives
 * an empty target. Conversions then pass positions through unchanged, give empty rectangles, or
 * report a scale of 1.
 */
#include "platform/qt/qt_picture_fit.h"

#include <algorithm>
#include <cmath>

namespace morvanta {
namespace {

QRect centredTarget(Size picture, QRect area) {
  if (picture.width <= 0 || picture.height <= 0 || area.isEmpty()) return {};
  // The smaller ratio makes the whole picture fit. A 640×480 picture in 1920×1080 gives 2.25,
  // which is a 1440×1080 target at x 240.
  const double scale = std::min(static_cast<double>(area.width()) / picture.width,
                                static_cast<double>(area.height()) / picture.height);
  // Rounded to whole pixels and kept at least 1 wide and high.
  const int width = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
  return {area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2,
          width, height};
}

}  // namespace

PictureFit::PictureFit(Size picture, QSize area) : PictureFit(picture, QRect(QPoint(0, 0), area)) {}

PictureFit::PictureFit(Size picture, QRect area)
    : picture_(picture), area_(area), target_(centredTarget(picture, area)) {}

double PictureFit::scale() const {
  if (target_.isEmpty()) return 1.0;
  // Horizontal only; after rounding, the vertical ratio can differ slightly.
  return static_cast<double>(target_.width()) / picture_.width;
}

QPointF PictureFit::toGameExact(QPointF position) const {
  if (target_.isEmpty()) return position;
  // With that target, an area x of 600 gives (600 − 240) × 640 / 1440 = 160.
  const double x = (position.x() - target_.x()) * picture_.width / target_.width();
  const double y = (position.y() - target_.y()) * picture_.height / target_.height();
  return {x, y};
}

Point PictureFit::toGame(QPointF position) const {
  const QPointF game = toGameExact(position);
  // floor rather than truncation, so a position just left of or above the picture gives −1, not 0.
  return {static_cast<int>(std::floor(game.x())), static_cast<int>(std::floor(game.y()))};
}

QRect PictureFit::toArea(Rect area) const {
  if (target_.isEmpty()) return {};
  const double sx = static_cast<double>(target_.width()) / picture_.width;
  const double sy = static_cast<double>(target_.height()) / picture_.height;
  const int margin = identity() ? 0 : 1;
  const int left = target_.x() + static_cast<int>(std::floor(area.left * sx)) - margin;
  const int top = target_.y() + static_cast<int>(std::floor(area.top * sy)) - margin;
  const int right = target_.x() + static_cast<int>(std::ceil(area.right * sx)) + margin;
  const int bottom = target_.y() + static_cast<int>(std::ceil(area.bottom * sy)) + margin;
  // QRect's right and bottom are inclusive, hence the −1. Intersecting keeps the one-pixel growth
  // inside the picture.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(target_);
}

bool sharpScaling(double deviceScale) {
  constexpr double kTolerance = 1e-6;
  // 2.0 counts as sharp, while 1.5 and 0.5 do not. The tolerance absorbs floating-point error such
  // as 1.9999999.
  return std::abs(deviceScale - std::round(deviceScale)) < kTolerance && deviceScale >= 1.0;
}

}  // namespace morvanta
