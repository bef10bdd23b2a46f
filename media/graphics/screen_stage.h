#pragma once
// The screen's surfaces and its transition state, made when the main window is made.

#include <cstdint>

#include "media/graphics/blit_params.h"
#include "media/graphics/surface.h"
#include "media/graphics/transition.h"

namespace morvanta {

struct ScreenStage {
  // Black screen and background of the given size, small placeholders for the others;
  // the blit context seeds the generator with the clock.
  ScreenStage(CrtRandom& random, std::uint32_t nowMs, int width = 640, int height = 480);

  Surface screen;      // the picture shown; the only source of window painting
  Surface background;  // the current background, without characters
  Surface compose;     // where a command composes the next picture
  Surface snapshot;    // the screen rectangle before a blending transition
  Surface picture;     // where a named picture is loaded
  TransitionParams transition;
  BlitContext blit;
};

}  // namespace morvanta
