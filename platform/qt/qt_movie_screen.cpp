/*
 * Forwards movie pictures and hiding to the main window, which ignores both without a window.
 */
#include "platform/qt/qt_movie_screen.h"

#include "platform/qt/qt_main_window.h"

namespace morvanta {

void QtMovieScreen::show(const FrameView& frame, Rect area) {
  window_.showMovie(frame, area);
}

void QtMovieScreen::hide() {
  window_.hideMovie();
}

}  // namespace morvanta
