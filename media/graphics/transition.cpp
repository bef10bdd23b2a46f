/*
 * Prepares the screen's single transition record for its kind, and draws the one-shot effects at
 * once into any surface. prepareTransition resets the blit to the target rectangle on the screen
 * and stamps both times. prepareByKind then picks the source for the kind: a snapshot of the
 * screen for the blending kinds, the screen with the picture as overlay for the blinds, a padded
 * copy of the screen for the quake, and the picture itself for the other kinds up to 14. Stepped
 * kinds also get a step total and an interval, with the step at -1 so that runTransition's first
 * due pass draws step 0. drawScreenFadeStep and requestTransitionSkip work on the same record, and
 * applyEffectNow uses a local blit of its own.
 */
#include "media/graphics/transition.h"

#include "media/graphics/blit_copy.h"
#include "media/graphics/blits.h"
#include "media/graphics/screen_stage.h"
#include "media/graphics/transition_steps.h"

namespace morvanta {
namespace {

// quakePass draws two phases per shake, so four shakes take eight passes of its period.
constexpr int kQuakeShakes = 4;

// Percent to a level out of 128, truncating towards 0.
std::int32_t levelOf(std::int64_t percent) {
  // The multiplication is done in 64 bits, so no int percent overflows. For example, 75 gives 96,
  // 1 gives 1, and -50 gives -64.
  return std::int32_t(percent * 128 / 100);
}

// Zero or negative percents go towards white by their magnitude, and positive ones use mode 0. For
// example, -100 gives level 128 towards white.
void setBrightnessLevel(BlitParams& b, int percent) {
  if (percent <= 0) {
    // The percent is negated in 64 bits, so the most negative int does not overflow.
    setBrightness(b, levelOf(-std::int64_t(percent)), kTowardsWhite);
  } else {
    setBrightness(b, levelOf(percent), 0);
  }
}

bool isSawtooth(int kind) {
  // This relies on kinds 1-4 being contiguous in the enum.
  return kind >= kSawtoothFromLeft && kind <= kSawtoothFromBottom;
}
bool isBlinds(int kind) {
  return kind >= kBlindsFromLeft && kind <= kBlindsFromBottom;
}
std::int32_t blindsEdgeOf(int kind) {
  constexpr std::int32_t kEdges[] = {kEdgeLeft, kEdgeRight, kEdgeTop, kEdgeBottom};
  // The table order left, right, top, bottom matches kinds 5-8. Only call this after isBlinds, or
  // the index leaves the table.
  return kEdges[kind - kBlindsFromLeft];
}

// The blending kinds start from a snapshot of the screen rectangle, so that every pass
// blends the untouched old picture with the new one.
void takeSnapshot(ScreenStage& stage, BlitParams& b) {
  stage.snapshot.create(b.width, b.height);
  // The copy goes to the snapshot's origin, so the source coordinates below are reset to 0.
  // Blending from the screen itself would compound each pass's result.
  blockCopy(stage.snapshot, 0, 0, b.width, b.height, stage.screen, b.dstX, b.dstY);
  b.src = &stage.snapshot;
  b.srcX = 0;
  b.srcY = 0;
}

// The quake shakes the present picture: a copy with 30 black lines above and below.
void prepareQuake(ScreenStage& stage, BlitParams& b) {
  // The screen rectangle's content lands at row 30. quakePass then reads from row 0, 30 or 60 to
  // show it 30 lower, at rest or 30 higher.
  stage.compose.create(stage.screen.width(), stage.screen.height() + 60);
  blockCopy(stage.compose, 0, 30, b.width, b.height, stage.screen, 0, 0);
  b.src = &stage.compose;
  b.srcX = 0;
  b.srcY = 0;
  startQuake(b, kQuakeShakes);
}

void prepareSteps(TransitionParams& t, int total, std::uint32_t stepsForInterval) {
  t.stepTotal = total;
  // For example, a duration of 800 ms over 16 steps gives 50 ms. An interval of 0 makes every pass
  // due.
  t.interval = stepsForInterval > 0 ? t.duration / stepsForInterval : 0;
  // steppedPass increments before drawing, so the first due pass draws step 0.
  t.step = -1;
}

void prepareByKind(ScreenStage& stage, const Surface& picture, int pictureX, int pictureY,
                   int levelPercent) {
  TransitionParams& t = stage.transition;
  BlitParams& b = t.blit;
  const int kind = t.kind;
  if (kind == kCrossFade || kind == kBlend) {
    takeSnapshot(stage, b);
    b.overlay = &picture;
    b.overlayX = pictureX;
    b.overlayY = pictureY;
    // The cross-fade leaves the level to crossFadePass, which sets it from the elapsed time. The
    // blend fixes its level here.
    if (kind == kBlend) setBlend(b, levelOf(levelPercent), kPlainBlend);
  } else if (isBlinds(kind)) {
    b.src = &stage.screen;
    b.srcX = b.dstX;
    b.srcY = b.dstY;
    b.overlay = &picture;
    b.overlayX = pictureX;
    b.overlayY = pictureY;
    setBlindsEdge(b, blindsEdgeOf(kind));
    // The reveal equals the step, 0..16. steppedPass draws steps 0 through 16 inclusive, 17 draws
    // in all, and finishes on the next due pass.
    prepareSteps(t, 16, 16);
  } else if (kind == kQuake) {
    prepareQuake(stage, b);
  } else if (kind <= kNegative) {
    // Kind 10 (the pattern fade) also lands here, with only the source set. patternPass rearranges
    // it later.
    b.src = &picture;
    b.srcX = pictureX;
    b.srcY = pictureY;
    if (isSawtooth(kind)) {
      // Kinds 1-2 wipe across the width, kinds 3-4 down the height.
      const int extent = kind <= kSawtoothFromRight ? b.width : b.height;
      // Stripe k finishes at step k + 16, so a 640-pixel width gives 40 + 15 = 55 steps. That
      // covers the last stripe, k = 39.
      const int total = extent / 16 + 15;
      // A non-positive total gives an interval of 0.
      prepareSteps(t, total, total > 0 ? std::uint32_t(total) : 0);
    } else if (kind == kDissolve) {
      // dissolveStep counts its own steps up to 16, and the 16th copies every remaining pixel.
      // steppedPass stops at step 16, so exactly 16 steps draw.
      startDissolve(b, 16);
      prepareSteps(t, 16, 16);
    } else if (kind == kBrightness) {
      setBrightnessLevel(b, levelPercent);
    }
  }
}

}  // namespace

void prepareTransition(ScreenStage& stage, const Surface& picture, int x, int y, int width,
                       int height, int pictureX, int pictureY, int levelPercent,
                       std::uint32_t nowMs) {
  TransitionParams& t = stage.transition;
  // Fields not named get their defaults, so overlay, source and parameter words from any earlier
  // transition do not carry over.
  t.blit = BlitParams{.dst = &stage.screen,
                      .dstX = x,
                      .dstY = y,
                      .width = width == 0 ? picture.width() : width,
                      .height = height == 0 ? picture.height() : height};
  t.startTime = nowMs;
  t.lastStepTime = nowMs;
  prepareByKind(stage, picture, pictureX, pictureY, levelPercent);
}

void requestTransitionSkip(TransitionParams& transition, int effectSkip, bool byCtrl) {
  // Setting 1 takes any advance input, and setting 2 takes everything but Ctrl. Settings 0 and 3
  // set nothing here; runTransition handles setting 0 each pass.
  if (effectSkip == 1 || (effectSkip == 2 && !byCtrl)) transition.skipRequest = true;
}

Rect drawScreenFadeStep(ScreenStage& stage, std::uint32_t level) {
  BlitParams& b = stage.transition.blit;
  // The level is already out of 128 and is passed straight through. This relies on a prepared
  // cross-fade's snapshot and overlay.
  setBlend(b, std::int32_t(level), kPlainBlend);
  blendBlit(stage.blit, b);
  const ClippedBlit c = clipBlit(b);
  // The rectangle runs in screen coordinates with the right and bottom exclusive. An empty clip
  // presents nothing.
  return c.empty() ? Rect{} : Rect{c.dstX, c.dstY, c.dstX + c.width, c.dstY + c.height};
}

void applyEffectNow(ScreenStage& stage, Surface& destination, int x, int y, int width, int height,
                    const Surface& picture, int pictureX, int pictureY, int levelPercent) {
  BlitParams b = copyParams(destination, x, y, width, height, picture, pictureX, pictureY);
  switch (stage.transition.kind) {
    case kBrightness:
      setBrightnessLevel(b, levelPercent);
      brightnessBlit(stage.blit, b);
      return;
    case kBlend:
      // The destination serves as both target and base, so the picture blends over what the
      // destination already holds.
      b = overlayParams(destination, x, y, width, height, destination, picture, pictureX, pictureY);
      setBlend(b, levelOf(levelPercent), kPlainBlend);
      blendBlit(stage.blit, b);
      return;
    case kNegative:
      invertBlit(stage.blit, b);
      return;
    default:
      // Kinds without an immediate effect, including the cross-fade and the wipes, become a plain
      // copy.
      blockCopy(destination, x, y, width, height, picture, pictureX, pictureY);
      return;
  }
}

}  // namespace morvanta
