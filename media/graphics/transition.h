#pragma once
// The transition machinery that moves a new picture onto the screen surface: the
// preparation by kind, one pass of the animation, skipping, and the immediate variant
// for off-screen pictures. Plain code over explicit inputs: the caller owns the clock,
// the run state, the key state and the window that shows the changed rectangle.

#include <cstdint>
#include <optional>

#include "media/graphics/blit_params.h"
#include "platform/geometry.h"

namespace morvanta {

struct ScreenStage;

enum TransitionKind : std::uint8_t {
  kCrossFade = 0,
  kSawtoothFromLeft = 1,
  kSawtoothFromRight = 2,
  kSawtoothFromTop = 3,
  kSawtoothFromBottom = 4,
  kBlindsFromLeft = 5,
  kBlindsFromRight = 6,
  kBlindsFromTop = 7,
  kBlindsFromBottom = 8,
  kDissolve = 9,
  kPatternFade = 10,
  kBrightness = 11,
  kBlend = 12,
  kQuake = 13,
  kNegative = 14,
};

// The pattern that kind 10 blends through, set by the pattern command.
struct TransitionPattern {
  std::optional<AlphaPlane> plane;
  int x = 0;  // tile origin in the plane, y from the top
  int y = 0;
  int tileWidth = 0;
  int tileHeight = 0;
};

// The screen's single transition record.
struct TransitionParams {
  BlitParams blit;
  std::uint8_t kind = kCrossFade;  // set by the command before the preparation
  std::uint32_t duration = 0;      // ms, likewise
  int stepTotal = 0;               // kinds 1-9
  std::uint32_t interval = 0;      // ms between steps, kinds 1-9
  std::uint32_t startTime = 0;
  std::uint32_t lastStepTime = 0;
  int step = -1;             // kinds 1-9
  bool skipRequest = false;  // set by the player's input, acted on in the next pass
  TransitionPattern pattern;
  int patternSwitch = 0;  // 1: kind 10 blends through the pattern; else it copies
};

// Prepares a transition of the screen rectangle (x, y, width, height) towards the
// picture, whose matching content lies at (pictureX, pictureY); a width or height of 0
// means the picture's own. The kind and duration are already set. levelPercent
// (-100 ... 100) is used by kinds 11 and 12. The start and last step times become
// nowMs; the caller then saves its run state and enters the transition's run state.
// The picture must stay alive until the transition has ended.
void prepareTransition(ScreenStage& stage, const Surface& picture, int x, int y, int width,
                       int height, int pictureX, int pictureY, int levelPercent,
                       std::uint32_t nowMs);

struct TransitionPass {
  bool finished = false;  // the caller returns to its saved run state
  Rect changed;           // screen rectangle to present; empty when nothing was drawn
};

// One pass of the transition's run state. effectSkip is the effect-skip setting (0 skips
// every transition, 1 a click, Enter, Space or Ctrl, 2 only a click, Enter or Space, 3
// nothing); with 1, a held Ctrl key skips too.
TransitionPass runTransition(ScreenStage& stage, std::uint32_t nowMs, int effectSkip,
                             bool ctrlHeld);

// The player's advance input during a transition: Ctrl when byCtrl, else a click,
// Enter or Space. Sets the skip request where the effect-skip setting allows it.
void requestTransitionSkip(TransitionParams& transition, int effectSkip, bool byCtrl);

// The screen side of the music fade (modes 3 and 5): the prepared cross-fade drawn at a
// level out of 128. Returns the rectangle to present.
Rect drawScreenFadeStep(ScreenStage& stage, std::uint32_t level);

// Draws at once into any surface by the current kind: 11 brightness, 12 blend over the
// destination itself, 14 negative, any other a plain copy. No presentation.
void applyEffectNow(ScreenStage& stage, Surface& destination, int x, int y, int width, int height,
                    const Surface& picture, int pictureX, int pictureY, int levelPercent);

}  // namespace morvanta
