/*
 * Builds the blit context from the generator and clock, then creates all five surfaces at the
 * default depth of 24 bits.
 */
#include "media/graphics/screen_stage.h"

namespace morvanta {

ScreenStage::ScreenStage(CrtRandom& random, std::uint32_t nowMs, int width, int height)
    : blit(random, nowMs) {
  screen.create(width, height);
  background.create(width, height);
  compose.create(4, 4);
  snapshot.create(4, 4);
  picture.create(4, 4);
}

}  // namespace morvanta
