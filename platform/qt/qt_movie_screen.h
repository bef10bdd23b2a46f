#pragma once

#include "platform/movie_screen.h"

namespace morvanta {

class QtMainWindow;

// Movies on the desktop: pictures into the game window's movie layer, decoded ahead on a
// worker thread so that the window stays responsive.
class QtMovieScreen final : public MovieScreen {
 public:
  explicit QtMovieScreen(QtMainWindow& window) : window_(window) {}
  void show(const FrameView& frame, Rect area) override;
  void hide() override;
  MovieDecoding decoding() const override { return MovieDecoding::Ahead; }

 private:
  QtMainWindow& window_;
};

}  // namespace morvanta
