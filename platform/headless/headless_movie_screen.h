#pragma once
// The headless movie screen: keeps the picture last shown and where, so that a screenshot
// can show what a player would see; movies decode on demand, in step with the virtual
// clock.

#include <cstdint>
#include <vector>

#include "platform/headless/headless_picture.h"
#include "platform/movie_screen.h"

namespace morvanta {

class HeadlessMovieScreen final : public MovieScreen {
 public:
  void show(const FrameView& frame, Rect area) override;
  void hide() override;
  MovieDecoding decoding() const override { return MovieDecoding::OnDemand; }

  bool shown() const { return shown_; }
  Rect area() const { return area_; }
  // The picture last shown; empty while nothing is.
  FrameView frame() const { return {width_, height_, stride_, bytes_}; }
  // Pictures shown since the start, for tests that count what reached the screen.
  std::uint64_t framesShown() const { return framesShown_; }

 private:
  bool shown_ = false;
  Rect area_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t framesShown_ = 0;
};

// Draws the movie screen's picture over `target` (a picture of the game screen), cut to the
// target's edges.
void drawMovieOver(const HeadlessMovieScreen& screen, HeadlessPicture& target);

}  // namespace morvanta
