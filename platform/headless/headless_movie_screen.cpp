/*
 * Keeps a copy of the movie picture last shown and its area, so that drawMovieOver can lay it over
 * a game-screen picture where a player would see it; show() fills the copy, hide() empties it, and
 * frame() reads it back.
 */
#include "platform/headless/headless_movie_screen.h"

#include <algorithm>
#include <cstring>

namespace morvanta {

void HeadlessMovieScreen::show(const FrameView& frame, Rect area) {
  shown_ = true;
  area_ = area;
  width_ = frame.width;
  height_ = frame.height;
  stride_ = frame.stride;
  bytes_.assign(frame.bytes.begin(), frame.bytes.end());
  ++framesShown_;
}

void HeadlessMovieScreen::hide() {
  shown_ = false;
  bytes_.clear();
  width_ = height_ = stride_ = 0;
}

void drawMovieOver(const HeadlessMovieScreen& screen, HeadlessPicture& target) {
  const int targetWidth = target.size().width;
  const int targetHeight = target.size().height;
  const FrameView frame = screen.frame();
  // Nothing is drawn while hidden, or when the bytes fall short of stride times height.
  if (!screen.shown() || frame.bytes.size() < std::size_t(frame.stride) * frame.height) return;
  const Rect area = screen.area();
  const int left = std::max(area.left, 0);
  // Cut to the area, the target and the picture's width: area 100 to 500, a picture 320 wide and a
  // target 640 wide give right 420.
  const int right = std::min({area.right, targetWidth, area.left + frame.width});
  const int top = std::max(area.top, 0);
  const int bottom = std::min({area.bottom, targetHeight, area.top + frame.height});
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* from = frame.rowFromTop(y - area.top) + std::size_t(left - area.left) * 3;
    std::memcpy(target.rowFromTop(y) + std::size_t(left) * 3, from, std::size_t(right - left) * 3);
  }
}

}  // namespace morvanta
