#pragma once
// Where a movie's pictures appear: a layer over the game picture in the main window, in
// a rectangle of game pixels, scaled with the game picture at any window scale and in
// full screen. The game picture under it is left alone and shows again when it goes.

#include "platform/frame.h"
#include "platform/geometry.h"

namespace morvanta {

enum class MovieDecoding {
  // On a worker thread, ahead of the pictures' times, so that the main loop never waits
  // for a slow picture (the desktop, on the real clock).
  Ahead,
  // On the caller's thread, exactly up to the time the clock has reached, so that a run
  // on a virtual clock gives the same pictures and sound every time (headless).
  OnDemand,
};

class MovieScreen {
 public:
  virtual ~MovieScreen() = default;
  // Shows `frame` (already of the area's size) at `area`, over the game picture; parts
  // outside the game picture are cut off.
  virtual void show(const FrameView& frame, Rect area) = 0;
  // Removes the layer; nothing of the movie is drawn afterwards.
  virtual void hide() = 0;
  virtual MovieDecoding decoding() const = 0;
};

}  // namespace morvanta
