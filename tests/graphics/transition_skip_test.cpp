// Skipping: the effect-skip setting, the held Ctrl key and the player's skip request.

#include <gtest/gtest.h>

#include "media/graphics/screen_stage.h"
#include "media/graphics/transition.h"
#include "tests/graphics/graphics_test_util.h"

namespace morvanta {
namespace {

struct Fixture {
  // random is declared before stage, so it is built before stage's constructor receives it.
  // Preparation runs at clock 0 with level 50.
  explicit Fixture(int kind) : stage(random, 0, 32, 24), picture(test::noise(32, 24, 2)) {
    stage.screen.pixels() = test::noise(32, 24, 1).pixels();
    before = stage.screen;
    stage.transition.kind = std::uint8_t(kind);
    stage.transition.duration = 1000;
    prepareTransition(stage, picture, 0, 0, 0, 0, 0, 0, 50, 0);
  }
  CrtRandom random;
  ScreenStage stage;
  Surface picture;
  Surface before;
};

// The picture each kind ends with when it is cut short.
bool showsItsEnd(const Fixture& f, int kind) {
  // Quake ends at rest, so it matches the screen from before the run. Kinds up to kPatternFade end
  // on the picture itself. Later kinds are only checked to have changed the screen.
  if (kind == kQuake) return test::samePixels(f.stage.screen, f.before);
  if (kind <= kPatternFade) return test::samePixels(f.stage.screen, f.picture);
  return !test::samePixels(f.stage.screen, f.before);
}

TEST(TransitionSkip, EffectSkip0EndsEveryKindInItsFirstPass) {
  for (int kind = 0; kind <= kNegative; ++kind) {
    Fixture f(kind);
    // Effect skip 0 ends every kind on its first pass, redraws the whole screen, and leaves no
    // skip request waiting.
    const TransitionPass pass = runTransition(f.stage, 1, 0, false);
    EXPECT_TRUE(pass.finished) << kind;
    EXPECT_EQ(pass.changed, (Rect{0, 0, 32, 24})) << kind;
    EXPECT_TRUE(showsItsEnd(f, kind)) << kind;
    EXPECT_FALSE(f.stage.transition.skipRequest) << kind;
  }
}

struct HeldCtrlCase {
  int effectSkip;
  bool skips;
};

TEST(TransitionSkip, AHeldCtrlSkipsOnlyWithEffectSkip1) {
  for (const HeldCtrlCase& c :
       {HeldCtrlCase{1, true}, HeldCtrlCase{2, false}, HeldCtrlCase{3, false}}) {
    for (int kind : {kCrossFade, kSawtoothFromLeft, kBlindsFromTop, kDissolve, kQuake}) {
      Fixture f(kind);
      // Ctrl is held from the first pass at 1 ms; only setting 1 finishes the run there.
      const TransitionPass pass = runTransition(f.stage, 1, c.effectSkip, true);
      EXPECT_EQ(pass.finished, c.skips) << c.effectSkip << " " << kind;
      if (c.skips) {
        EXPECT_TRUE(showsItsEnd(f, kind)) << kind;
      }
    }
  }
}

struct RequestCase {
  int effectSkip;
  bool byCtrl;
  bool sets;
};

TEST(TransitionSkip, AdvanceInputSetsTheRequestByTheEffectSkipSetting) {
  // Setting 1 takes either kind of input, setting 2 takes only input that is not the held Ctrl
  // key, and settings 0 and 3 never set the request.
  const RequestCase cases[] = {{0, false, false}, {0, true, false}, {1, false, true},
                               {1, true, true},   {2, false, true}, {2, true, false},
                               {3, false, false}, {3, true, false}};
  for (const RequestCase& c : cases) {
    TransitionParams t;
    requestTransitionSkip(t, c.effectSkip, c.byCtrl);
    EXPECT_EQ(t.skipRequest, c.sets) << c.effectSkip << " " << c.byCtrl;
  }
}

TEST(TransitionSkip, ARequestMidwayShowsTheEndInTheNextPass) {
  for (int kind : {kCrossFade, kSawtoothFromBottom, kBlindsFromRight, kDissolve, kQuake}) {
    Fixture f(kind);
    // With a 1000 ms duration, none of the kinds ends in its first 300 passes.
    for (std::uint32_t now = 1; now <= 300; ++now) {
      ASSERT_FALSE(runTransition(f.stage, now, 3, false).finished) << kind;
    }
    // A request made by setting 2 without Ctrl is granted, so the pass at 301 ms must finish and
    // clear the request.
    requestTransitionSkip(f.stage.transition, 2, false);
    const TransitionPass pass = runTransition(f.stage, 301, 3, false);
    EXPECT_TRUE(pass.finished) << kind;
    EXPECT_TRUE(showsItsEnd(f, kind)) << kind;
    EXPECT_FALSE(f.stage.transition.skipRequest) << kind;
  }
}

TEST(TransitionSkip, WithoutARequestWaitingPassesDrawNothing) {
  Fixture f(kSawtoothFromLeft);
  const std::uint32_t interval = f.stage.transition.interval;
  // The sawtooth's 32 columns give 2 + 15 = 17 steps, so the interval is 1000 / 17 = 58 ms. Being
  // above 1 keeps the first probe at a time of 1 or later.
  ASSERT_GT(interval, 1u);
  EXPECT_TRUE(runTransition(f.stage, interval - 1, 3, false).changed.empty());
  EXPECT_FALSE(runTransition(f.stage, interval, 3, false).changed.empty());
}

}  // namespace
}  // namespace morvanta
