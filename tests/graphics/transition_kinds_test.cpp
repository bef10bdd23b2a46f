// Every transition kind: how many passes draw, when it ends and what the screen shows.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "media/graphics/screen_stage.h"
#include "media/graphics/transition.h"
#include "tests/graphics/graphics_test_util.h"

namespace morvanta {
namespace {

using test::Bgr;

constexpr int kW = 64;
constexpr int kH = 48;
// A nonzero start makes every finishing time in the cases relative to it.
constexpr std::uint32_t kStart = 1000;

// The final screen each case expects inside its area; outside the area the screen must keep its
// earlier pixels.
enum class End { Picture, Unchanged, Brighten64, Black, Blend64, Negative, Pattern };

struct KindCase {
  const char* name;
  int kind;
  std::uint32_t duration;
  // A width or height of 0 stands for the whole 64 x 48 screen, as expectedPixel reads them.
  int x, y, width, height, pictureX, pictureY, level;
  int patternSwitch;
  std::uint32_t finishedAfter;  // ms after the start
  int drawingPasses;
  End end;
};

// Passes come every millisecond from start + 1. Stepped kinds step every interval:
// step 0 draws nothing new, the steps after the total end without drawing.
const KindCase kKindCases[] = {
    {"cross_fade", 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100, End::Picture},
    {"cross_fade_of_0_ms", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, End::Picture},
    // 64 wide: 4 + 15 = 19 steps, every 190 / 19 = 10 ms.
    {"sawtooth_from_left", 1, 190, 0, 0, 0, 0, 0, 0, 0, 0, 210, 20, End::Picture},
    {"sawtooth_from_right", 2, 190, 0, 0, 0, 0, 0, 0, 0, 0, 210, 20, End::Picture},
    // 48 high: 3 + 15 = 18 steps, every 10 ms.
    {"sawtooth_from_top", 3, 190, 0, 0, 0, 0, 0, 0, 0, 0, 200, 19, End::Picture},
    {"sawtooth_from_bottom", 4, 190, 0, 0, 0, 0, 0, 0, 0, 0, 200, 19, End::Picture},
    // 40 wide: 2 + 15 = 17 steps, every 10 ms.
    {"sawtooth_of_a_part", 1, 170, 8, 4, 40, 30, 2, 3, 0, 0, 190, 18, End::Picture},
    {"blinds_from_left", 5, 160, 0, 0, 0, 0, 0, 0, 0, 0, 180, 17, End::Picture},
    {"blinds_from_right", 6, 160, 0, 0, 0, 0, 0, 0, 0, 0, 180, 17, End::Picture},
    {"blinds_from_top", 7, 160, 0, 0, 0, 0, 0, 0, 0, 0, 180, 17, End::Picture},
    {"blinds_from_bottom", 8, 160, 5, 6, 30, 20, 1, 2, 0, 0, 180, 17, End::Picture},
    {"dissolve", 9, 160, 0, 0, 0, 0, 0, 0, 0, 0, 170, 16, End::Picture},
    {"dissolve_of_a_part", 9, 160, 10, 3, 21, 17, 4, 5, 0, 0, 170, 16, End::Picture},
    {"pattern_switch_off", 10, 500, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, End::Picture},
    {"pattern_switch_on", 10, 500, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, End::Pattern},
    {"brightness_minus_50", 11, 500, 0, 0, 0, 0, 0, 0, -50, 0, 1, 1, End::Brighten64},
    {"brightness_100", 11, 500, 0, 0, 0, 0, 0, 0, 100, 0, 1, 1, End::Black},
    {"blend_50", 12, 500, 0, 0, 0, 0, 0, 0, 50, 0, 1, 1, End::Blend64},
    {"blend_of_the_right_half", 12, 500, 32, 0, 32, 48, 32, 0, 50, 0, 1, 1, End::Blend64},
    // 8 phases 50 ms apart, back at rest.
    {"quake", 13, 500, 0, 0, 0, 0, 0, 0, 0, 0, 400, 8, End::Unchanged},
    {"negative", 14, 500, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, End::Negative},
    {"kind_15", 15, 500, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, End::Unchanged},
    {"kind_255", 255, 500, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, End::Unchanged},
};

// Builds the expected final pixel from the screen before the run (s) and the picture at the
// matching offset (o). Here i and j are the row and column inside the area, and picture pixels are
// read from (pictureX + j, pictureY + i).
Bgr expectedPixel(End end, const KindCase& c, const Surface& before, const Surface& picture,
                  const AlphaPlane& pattern, int x, int y) {
  const int w = c.width == 0 ? kW : c.width;
  const int h = c.height == 0 ? kH : c.height;
  const int i = y - c.y;
  const int j = x - c.x;
  if (end == End::Unchanged || i < 0 || j < 0 || i >= h || j >= w) return test::pixel(before, x, y);
  const Bgr s = test::pixel(before, x, y);
  const Bgr o = test::pixel(picture, c.pictureX + j, c.pictureY + i);
  Bgr out{};
  for (int ch = 0; ch < 3; ++ch) {
    switch (end) {
      case End::Picture:
        out[ch] = o[ch];
        break;
      case End::Brighten64:
        out[ch] = test::refBrighten(o[ch], 64);
        break;
      case End::Black:
        out[ch] = 0;
        break;
      case End::Blend64:
        out[ch] = test::refBlend(s[ch], o[ch], 64);
        break;
      case End::Negative:
        out[ch] = std::uint8_t(255 - o[ch]);
        break;
      case End::Pattern:
        // The test places an 8 x 8 tile at (3, 2) inside the 16 x 16 pattern plane, so opacity
        // repeats every 8 pixels from that corner.
        out[ch] = test::refAlpha(s[ch], o[ch], pattern.rowFromTop(2 + i % 8)[3 + j % 8]);
        break;
      case End::Unchanged:
        break;
    }
  }
  return out;
}

class TransitionKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(TransitionKinds, StepsEndsAndShowsItsFinalPicture) {
  const KindCase& c = GetParam();
  CrtRandom random;
  ScreenStage stage(random, kStart, kW, kH);
  // Only the bytes are replaced, so the stage's screen keeps its own format while starting as
  // noise that differs from the seed-2 picture.
  stage.screen.pixels() = test::noise(kW, kH, 1).pixels();
  const Surface before = stage.screen;
  const Surface picture = test::noise(kW, kH, 2);
  stage.transition.kind = std::uint8_t(c.kind);
  stage.transition.duration = c.duration;
  stage.transition.patternSwitch = c.patternSwitch;
  stage.transition.pattern.plane = test::noisePlane(16, 16, 3);
  stage.transition.pattern.x = 3;
  stage.transition.pattern.y = 2;
  stage.transition.pattern.tileWidth = 8;
  stage.transition.pattern.tileHeight = 8;
  prepareTransition(stage, picture, c.x, c.y, c.width, c.height, c.pictureX, c.pictureY, c.level,
                    kStart);

  // The 5000 ms limit is far past every duration, so a case that never finishes fails the finished
  // check instead of looping.
  const test::TransitionRun run = test::runToEnd(stage, kStart + 1, kStart + 5000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.finishedAt - kStart, c.finishedAfter);
  EXPECT_EQ(run.drawingPasses, c.drawingPasses);
  // The whole screen is compared, so a stray write outside a partial area also fails.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      ASSERT_EQ(test::pixel(stage.screen, x, y),
                expectedPixel(c.end, c, before, picture, *stage.transition.pattern.plane, x, y))
          << x << " " << y;
    }
  }
}

// Each instance is named after its case, for example
// Kinds/TransitionKinds.StepsEndsAndShowsItsFinalPicture/dissolve.
INSTANTIATE_TEST_SUITE_P(Kinds, TransitionKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransitionPreparation, StepTotalsAndIntervals) {
  CrtRandom random;
  ScreenStage stage(random, 0, 640, 480);
  Surface picture(640, 480);
  struct Case {
    int kind, width;
    std::uint32_t duration;
    int total;
    std::uint32_t interval;
  };
  // A sawtooth takes width / 16 + 15 steps: 100 wide gives 6 + 15 = 21, and 1000 / 21 = 47 ms per
  // step. A width of 0 takes the picture's height, 480 / 16 + 15 = 45, so 480 / 45 rounds down to
  // 10. Blinds and dissolve take 16 steps: 1000 / 16 = 62.
  const Case cases[] = {
      {1, 640, 550, 55, 10},                        // 640 / 16 + 15
      {2, 100, 1000, 21, 47}, {3, 0, 480, 45, 10},  // the picture's height, 480 / 16 + 15
      {5, 640, 1000, 16, 62}, {9, 640, 1000, 16, 62},
  };
  for (const Case& c : cases) {
    stage.transition.kind = std::uint8_t(c.kind);
    stage.transition.duration = c.duration;
    prepareTransition(stage, picture, 0, 0, c.width, 0, 0, 0, 0, 0);
    EXPECT_EQ(stage.transition.stepTotal, c.total) << c.kind;
    EXPECT_EQ(stage.transition.interval, c.interval) << c.kind;
    // Preparation leaves the step at -1, before step 0.
    EXPECT_EQ(stage.transition.step, -1);
  }
}

TEST(TransitionPreparation, BrightnessLevelsFromPercent) {
  CrtRandom random;
  ScreenStage stage(random, 0, 8, 8);
  Surface picture(8, 8);
  stage.transition.kind = kBrightness;
  struct Case {
    int percent, level, bits;
  };
  // The level is |percent| * 128 / 100 rounded down: 33 gives 42.24, so 42, and -99 gives 126.72,
  // so 126. The second value is 1 for zero or negative percents, which brighten in the kind cases,
  // and 0 for positive ones, which darken.
  for (const Case& c : {Case{-50, 64, 1}, Case{100, 128, 0}, Case{0, 0, 1}, Case{-1, 1, 1},
                        Case{33, 42, 0}, Case{-99, 126, 1}}) {
    prepareTransition(stage, picture, 0, 0, 0, 0, 0, 0, c.percent, 0);
    EXPECT_EQ(stage.transition.blit.param, c.level) << c.percent;
    EXPECT_EQ(stage.transition.blit.param2, c.bits) << c.percent;
  }
}

TEST(TransitionRun, QuakeShowsThePictureLowerThenHigher) {
  CrtRandom random;
  ScreenStage stage(random, 0, 16, 40);
  stage.screen.pixels() = test::noise(16, 40, 4).pixels();
  const Surface before = stage.screen;
  stage.transition.kind = kQuake;
  // The picture is the screen itself, so each phase only moves the same picture.
  prepareTransition(stage, stage.screen, 0, 0, 0, 0, 0, 0, 0, 0);
  for (int phase = 0; phase < 8; ++phase) {
    // The pass 1 ms before each 50 ms mark draws nothing. The pass on the mark redraws the whole
    // screen, and the eighth one ends the run.
    EXPECT_TRUE(runTransition(stage, 50 * phase + 49, 3, false).changed.empty());
    const TransitionPass pass = runTransition(stage, 50 * phase + 50, 3, false);
    EXPECT_EQ(pass.finished, phase == 7);
    EXPECT_EQ(pass.changed, (Rect{0, 0, 16, 40}));
    // Phases 0 and 4 show the picture 30 rows lower, phases 2 and 6 show it 30 rows higher, and
    // odd phases bring it back to rest. Rows taken from outside the picture are black.
    const int shift = phase % 4 == 0 ? 30 : phase % 4 == 2 ? -30 : 0;
    for (int y = 0; y < 40; ++y) {
      const int from = y - shift;
      const Bgr want = from < 0 || from >= 40 ? Bgr{0, 0, 0} : test::pixel(before, 5, from);
      ASSERT_EQ(test::pixel(stage.screen, 5, y), want) << phase << " " << y;
    }
  }
}

TEST(TransitionRun, ScreenFadeStepBlendsThePreparedCrossFade) {
  CrtRandom random;
  ScreenStage stage(random, 0, 8, 6);
  stage.screen.pixels() = test::noise(8, 6, 5).pixels();
  const Surface before = stage.screen;
  Surface black(8, 6);
  stage.transition.kind = kCrossFade;
  stage.transition.duration = 1000;
  prepareTransition(stage, black, 0, 0, 0, 0, 0, 0, 0, 0);
  // The fade is driven directly at a level from 0 to 128 instead of by the clock; 32 blends a
  // quarter of the way toward black, and 128 reaches the picture exactly.
  EXPECT_EQ(drawScreenFadeStep(stage, 32), (Rect{0, 0, 8, 6}));
  EXPECT_EQ(test::pixel(stage.screen, 3, 2)[1],
            test::refBlend(test::pixel(before, 3, 2)[1], 0, 32));
  drawScreenFadeStep(stage, 128);
  EXPECT_TRUE(test::samePixels(stage.screen, black));
}

struct ApplyCase {
  int kind, level;
  End end;
};

TEST(ApplyEffectNow, DrawsIntoAnyPictureByKindWithoutTouchingTheScreen) {
  const ApplyCase cases[] = {{0, 0, End::Picture},       {9, 0, End::Picture},
                             {11, -50, End::Brighten64}, {11, 100, End::Black},
                             {12, 50, End::Blend64},     {14, 0, End::Negative}};
  for (const ApplyCase& c : cases) {
    CrtRandom random;
    ScreenStage stage(random, 0, 8, 8);
    // The screen is 8 x 8 while the slot is a separate 64 x 48 picture, so any write to the screen
    // shows up in the final comparison.
    const Surface screen = stage.screen;
    Surface slot = test::noise(kW, kH, 6);
    const Surface before = slot;
    const Surface picture = test::noise(kW, kH, 7);
    stage.transition.kind = std::uint8_t(c.kind);
    applyEffectNow(stage, slot, 4, 5, 30, 20, picture, 6, 7, c.level);
    // This record is built only so that expectedPixel can use its area, its picture offset and its
    // level. No case uses the pattern, so an empty plane is passed.
    const KindCase area{"", c.kind, 0, 4, 5, 30, 20, 6, 7, c.level, 0, 0, 0, c.end};
    AlphaPlane unused;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(test::pixel(slot, x, y),
                  expectedPixel(c.end, area, before, picture, unused, x, y))
            << c.kind << " " << x << " " << y;
      }
    }
    EXPECT_TRUE(test::samePixels(stage.screen, screen));
  }
}

}  // namespace
}  // namespace morvanta
