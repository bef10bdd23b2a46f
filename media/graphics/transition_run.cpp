// One pass of the transition's run state, by kind.

#include "media/graphics/blit_copy.h"
#include "media/graphics/blits.h"
#include "media/graphics/screen_stage.h"
#include "media/graphics/transition.h"
#include "media/graphics/transition_steps.h"

namespace morvanta {
namespace {

// Each quake phase waits this long, so four shakes take about 400 ms.
constexpr std::uint32_t kQuakePeriodMs = 50;

Rect rectOf(const ClippedBlit& c) {
  // The right and bottom are exclusive. An empty clip gives an empty rectangle, which the caller
  // does not present.
  return c.empty() ? Rect{} : Rect{c.dstX, c.dstY, c.dstX + c.width, c.dstY + c.height};
}

TransitionPass drew(const ClippedBlit& c, bool finished) {
  return {finished, rectOf(c)};
}

// Clock differences, so that the wrap of the millisecond clock does not stall a step.
bool due(std::uint32_t now, std::uint32_t last, std::uint32_t interval) {
  // The subtraction is unsigned. For example, last = 0xFFFFFFF0 and now = 0x10 give 32.
  return now - last >= interval;
}

TransitionPass crossFadePass(TransitionParams& t, BlitContext& context, std::uint32_t now) {
  // A duration of 0 counts as 1 to avoid dividing by zero, which ends the fade on the first pass
  // at least 1 ms in.
  const std::uint32_t duration = t.duration == 0 ? 1 : t.duration;
  std::uint32_t elapsed = now - t.startTime;
  if (t.skipRequest || elapsed > duration) {
    elapsed = duration;
    t.skipRequest = false;
  }
  // For example, 250 ms into a 500 ms fade gives 250 * 128 / 500 = 64.
  setBlend(t.blit, std::int32_t(elapsed * 128u / duration), kPlainBlend);
  blendBlit(context, t.blit);
  // The fade finishes only on the pass where the elapsed time is clamped to the duration, either
  // past the end or by a skip.
  return drew(clipBlit(t.blit), elapsed == duration);
}

// The whole rectangle at once from the given source, when a stepped kind is skipped.
TransitionPass skipToEnd(TransitionParams& t, const Surface& from, int fromX, int fromY) {
  t.skipRequest = false;
  BlitParams& b = t.blit;
  // The copy lands at the rectangle's screen position and returns the clip, so the whole final
  // picture is presented.
  return drew(blockCopy(*b.dst, b.dstX, b.dstY, b.width, b.height, from, fromX, fromY), true);
}

TransitionPass steppedPass(TransitionParams& t, BlitContext& context, std::uint32_t now) {
  BlitParams& b = t.blit;
  const int kind = t.kind;
  if (t.skipRequest) {
    if (kind >= kBlindsFromLeft && kind <= kBlindsFromBottom) {
      // The blinds' source is the screen itself, so their final content comes from the overlay,
      // the picture.
      return skipToEnd(t, *b.overlay, b.overlayX, b.overlayY);
    }
    return skipToEnd(t, *b.src, b.srcX, b.srcY);
  }
  // A pass before the interval draws nothing and does not finish.
  if (!due(now, t.lastStepTime, t.interval)) return {};
  t.lastStepTime = now;
  t.step += 1;
  if (kind == kDissolve) {
    // Steps 0-15 draw, and the 16th due pass only reports the end.
    if (t.step >= t.stepTotal) return {true, {}};
    dissolveStep(context, b);
  } else {
    // Sawtooth and blinds draw steps 0 through stepTotal inclusive.
    if (t.step > t.stepTotal) return {true, {}};
    if (kind <= kSawtoothFromBottom) {
      // Kinds 1-4 map to directions 0-3. Step 0 draws nothing in sawtoothWipeStep.
      setSawtoothStep(b, t.step, kind - kSawtoothFromLeft);
      sawtoothWipeStep(context, b);
    } else {
      // A reveal of 0 at step 0 copies the screen rectangle onto itself.
      setBlindsReveal(b, t.step);
      blindsStep(context, b);
    }
  }
  return drew(clipBlit(b), false);
}

TransitionPass patternPass(TransitionParams& t, BlitContext& context) {
  BlitParams& b = t.blit;
  if (t.patternSwitch != 1) {
    // Without the pattern switch, the picture is copied in one pass.
    return drew(blockCopy(*b.dst, b.dstX, b.dstY, b.width, b.height, *b.src, b.srcX, b.srcY), true);
  }
  // The prepared picture becomes the overlay over the screen rectangle itself.
  b.overlay = b.src;
  b.overlayX = b.srcX;
  b.overlayY = b.srcY;
  b.src = b.dst;
  b.srcX = b.dstX;
  b.srcY = b.dstY;
  const TransitionPattern& pattern = t.pattern;
  b.plane = pattern.plane ? &*pattern.plane : nullptr;
  setPatternTile(b, {pattern.x, pattern.y, pattern.tileWidth, pattern.tileHeight});
  patternBlendBlit(context, b);
  return drew(clipBlit(b), true);
}

// Phases 0-3: 30 pixels lower, at rest, 30 pixels higher (drawn at the rectangle's
// position), at rest; each shake is two phases.
TransitionPass quakePass(TransitionParams& t, std::uint32_t now) {
  BlitParams& b = t.blit;
  if (t.skipRequest) {
    t.skipRequest = false;
    // Compose row 30 holds the picture at rest, so a skip puts the undisturbed screen back at the
    // origin.
    return drew(blockCopy(*b.dst, 0, 0, b.width, b.height, *b.src, 0, 30), true);
  }
  if (!due(now, t.lastStepTime, kQuakePeriodMs)) return {};
  t.lastStepTime = now;
  // With four shakes there are eight phases.
  const int phases = 2 * quakeShakes(b);
  std::int32_t& done = quakePhasesDone(b);
  ClippedBlit c;
  if (done < phases) {
    const int phase = done % 4;
    // Phases 0, 1, 2, 3 read from rows 0, 30, 60, 30 of the compose copy.
    const int fromRow = phase == 0 ? 0 : phase == 2 ? 60 : 30;
    // Only the raised phase is drawn at the rectangle's position; the others go to the screen
    // origin, where prepareQuake copied from.
    const int x = phase == 2 ? b.dstX : 0;
    const int y = phase == 2 ? b.dstY : 0;
    c = blockCopy(*b.dst, x, y, b.width, b.height, *b.src, 0, fromRow);
    done += 1;
  }
  // The pass that draws the last phase already reports finished. A pass past it copies nothing.
  return drew(c, done >= phases);
}

TransitionPass passByKind(TransitionParams& t, BlitContext& context, std::uint32_t now) {
  BlitParams& b = t.blit;
  switch (t.kind) {
    case kCrossFade:
      return crossFadePass(t, context, now);
    case kQuake:
      return quakePass(t, now);
    case kPatternFade:
      // Kinds that finish in one pass drop any pending skip, since there is nothing left to skip.
      t.skipRequest = false;
      return patternPass(t, context);
    case kBrightness:
      t.skipRequest = false;
      brightnessBlit(context, b);
      return drew(clipBlit(b), true);
    case kBlend:
      t.skipRequest = false;
      // The level stays as prepareByKind set it from levelPercent; only the mode is reset.
      setBlendMode(b, kPlainBlend);
      blendBlit(context, b);
      return drew(clipBlit(b), true);
    case kNegative:
      t.skipRequest = false;
      invertBlit(context, b);
      return drew(clipBlit(b), true);
    default:
      // This covers kinds 1-9, the sawtooth, blinds and dissolve kinds.
      if (t.kind <= kDissolve) return steppedPass(t, context, now);
      // Kinds beyond 14 were never prepared: they end at once without drawing.
      t.skipRequest = false;
      return {true, {}};
  }
}

}  // namespace

TransitionPass runTransition(ScreenStage& stage, std::uint32_t nowMs, int effectSkip,
                             bool ctrlHeld) {
  TransitionParams& t = stage.transition;
  // Setting 0 re-requests a skip on every pass. Setting 1 skips while Ctrl is held.
  if (effectSkip == 0 || (effectSkip == 1 && ctrlHeld)) t.skipRequest = true;
  if (t.blit.dst == nullptr || t.blit.src == nullptr) {
    // Without a target or a source there is nothing to draw, so the transition ends at once.
    t.skipRequest = false;
    return {true, {}};
  }
  return passByKind(t, stage.blit, nowMs);
}

}  // namespace morvanta
