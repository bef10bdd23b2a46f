// The stepped kinds, step by step: which lines or pixels each step brings.

#include "media/graphics/transition_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "media/graphics/screen_stage.h"
#include "media/graphics/transition.h"
#include "tests/graphics/graphics_test_util.h"

namespace morvanta {
namespace {

using test::Bgr;

constexpr Bgr kNew{255, 255, 255};

// A black screen and a white picture of the same size, prepared with one ms per step.
struct Stepping {
  Stepping(int kind, int width, int height, std::uint32_t seed = 0)
      : random(), stage(random, seed, width, height), picture(test::solid(width, height, kNew)) {
    stage.transition.kind = std::uint8_t(kind);
    stage.transition.duration = 0;
    prepareTransition(stage, picture, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  TransitionPass step(std::uint32_t now) { return runTransition(stage, now, 3, false); }
  bool shown(int x, int y) const { return test::pixel(stage.screen, x, y) == kNew; }

  CrtRandom random;
  ScreenStage stage;
  Surface picture;
};

// For every line along the direction of travel, the step at which it appears.
std::vector<int> sawtoothSteps(int kind, int extent) {
  const bool columns = kind <= kSawtoothFromRight;
  Stepping s(kind, columns ? extent : 3, columns ? 3 : extent);
  std::vector<int> at(std::size_t(extent), -1);
  for (int step = 0; step < 200; ++step) {
    const TransitionPass pass = s.step(std::uint32_t(step + 1));
    for (int d = 0; d < extent; ++d) {
      const bool on = columns ? s.shown(d, 1) : s.shown(1, d);
      if (on && at[std::size_t(d)] < 0) at[std::size_t(d)] = step;
    }
    if (pass.finished) break;
  }
  return at;
}

TEST(SawtoothWipe, EachStripeFillsOneStepBehindItsNeighbour) {
  for (int kind = kSawtoothFromLeft; kind <= kSawtoothFromBottom; ++kind) {
    const std::vector<int> at = sawtoothSteps(kind, 100);
    const bool farEdge = kind == kSawtoothFromRight || kind == kSawtoothFromBottom;
    for (int d = 0; d < 100; ++d) {
      // Distance d from the leading edge: stripe k = d / 16, line d - 16k, step d - 15k + 1.
      const int k = d / 16;
      const int line = farEdge ? 99 - d : d;
      EXPECT_EQ(at[std::size_t(line)], d - 15 * k + 1) << "kind " << kind << " distance " << d;
    }
    // The last, 4-line stripe is complete well before the 21st and last step.
    EXPECT_EQ(*std::max_element(at.begin(), at.end()), 21);
  }
}

TEST(SawtoothWipe, StepZeroAndStepsPastTheStripesDrawNothing) {
  CrtRandom random;
  BlitContext context(random, 0);
  Surface screen(40, 2);
  const Surface picture = test::solid(40, 2, kNew);
  BlitParams p = test::params(screen, picture, nullptr, 40, 2);
  for (int step : {0, -3, 3 + 16 + 16}) {
    setSawtoothStep(p, step, 0);
    sawtoothWipeStep(context, p);
  }
  EXPECT_TRUE(test::samePixels(screen, Surface(40, 2)));
}

struct BlindsCase {
  int kind;
  bool columns;
  bool nearSide;
};

TEST(Blinds, RevealTheLinesNextToTheEdgeOfEveryCell) {
  const BlindsCase cases[] = {{kBlindsFromLeft, true, true},
                              {kBlindsFromRight, true, false},
                              {kBlindsFromTop, false, true},
                              {kBlindsFromBottom, false, false}};
  for (const BlindsCase& c : cases) {
    // 40 lines: two full cells and a last one cut off after 8 lines.
    Stepping s(c.kind, c.columns ? 40 : 5, c.columns ? 5 : 40);
    s.step(1);  // reveal 0: nothing changes
    for (int reveal = 1; reveal <= 16; ++reveal) {
      ASSERT_FALSE(s.step(std::uint32_t(reveal + 1)).finished);
      for (int d = 0; d < 40; ++d) {
        const int inCell = d % 16;
        const bool expected = c.nearSide ? inCell < reveal : inCell >= 16 - reveal;
        ASSERT_EQ(c.columns ? s.shown(d, 2) : s.shown(2, d), expected)
            << "kind " << c.kind << " reveal " << reveal << " line " << d;
      }
    }
    EXPECT_TRUE(s.step(18).finished);
  }
}

TEST(Blinds, StepEvery62MsOfASecondAndEndAfterTheSixteenth) {
  CrtRandom random;
  ScreenStage stage(random, 0, 64, 32);
  const Surface picture = test::noise(64, 32, 1);
  stage.transition.kind = kBlindsFromTop;
  stage.transition.duration = 1000;
  prepareTransition(stage, picture, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(stage.transition.interval, 62u);
  const test::TransitionRun run = test::runToEnd(stage, 1, 5000);
  EXPECT_EQ(run.finishedAt, 18u * 62u);  // steps 0-16, then the one that ends it
  EXPECT_EQ(run.drawingPasses, 17);
  EXPECT_TRUE(test::samePixels(stage.screen, picture));
}

// Pixel v of a w-wide rectangle: column v mod w, row v div w counted up from the bottom.
bool shownPixel(const Stepping& s, int width, int height, std::uint32_t v) {
  return s.shown(int(v % std::uint32_t(width)), height - 1 - int(v / std::uint32_t(width)));
}

// The pixels each of the sixteen steps shows for the first time. A pixel drawn twice, or
// one never drawn, leaves some step short of its share.
std::vector<std::set<std::uint32_t>> newPixelsPerStep(Stepping& s, int width, int height) {
  const std::uint32_t n = std::uint32_t(width * height);
  std::vector<bool> before(n, false);
  std::vector<std::set<std::uint32_t>> steps;
  for (int step = 0; step < 16; ++step) {
    s.step(std::uint32_t(step + 1));
    std::set<std::uint32_t>& fresh = steps.emplace_back();
    for (std::uint32_t v = 0; v < n; ++v) {
      const bool on = shownPixel(s, width, height, v);
      EXPECT_FALSE(before[v] && !on) << "pixel " << v << " lost at step " << step;
      if (on && !before[v]) fresh.insert(v);
      before[v] = on;
    }
  }
  return steps;
}

TEST(Dissolve, PixelsAppearInTheGeneratorsOrderSixAStepOverTenByTen) {
  constexpr std::uint32_t kSeed = 4321;  // the clock when the screen's context was made
  Stepping s(kDissolve, 10, 10, kSeed);
  const std::vector<std::set<std::uint32_t>> steps = newPixelsPerStep(s, 10, 10);
  for (int step = 0; step < 15; ++step) EXPECT_EQ(steps[std::size_t(step)].size(), 6u) << step;
  // The first and the last entries of the order for this seed.
  EXPECT_EQ(steps[0], (std::set<std::uint32_t>{59, 97, 0, 39, 2, 69}));
  EXPECT_EQ(steps[15], (std::set<std::uint32_t>{98, 19, 4, 43, 3, 15, 73, 22, 14, 68}));
  EXPECT_TRUE(test::samePixels(s.stage.screen, s.picture));
  EXPECT_TRUE(s.step(17).finished);
}

// 5535 pixels: 345 a step, and the remaining 360 in the last.
TEST(Dissolve, EveryPixelIsDrawnExactlyOnceByTheLastStep) {
  Stepping s(kDissolve, 123, 45, 77);
  const std::vector<std::set<std::uint32_t>> steps = newPixelsPerStep(s, 123, 45);
  for (int step = 0; step < 15; ++step) EXPECT_EQ(steps[std::size_t(step)].size(), 345u) << step;
  EXPECT_EQ(steps[15].size(), 360u);
  EXPECT_TRUE(test::samePixels(s.stage.screen, s.picture));
}

TEST(Dissolve, LargeRectanglesDrawTheirFirstPixelsFromTheScaledRange) {
  constexpr std::uint32_t kPixels = 3000000;
  CrtRandom random;
  BlitContext context(random, 99);
  std::vector<std::uint32_t> order;
  buildDissolveOrder(order, kPixels, random);
  std::vector<bool> seen(order.size());
  for (std::uint32_t v : order) seen[v] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kPixels);  // a permutation
  EXPECT_EQ((std::vector<std::uint32_t>(order.begin(), order.begin() + 4)),
            (std::vector<std::uint32_t>{537787, 465801, 528646, 1585639}));
  EXPECT_EQ(order[kPixels - 1], 21152u);
  // Worked out for this seed: the first step draws only from the scaled range.
  EXPECT_LE(*std::max_element(order.begin(), order.begin() + kPixels / 16), 1920000u);
}

// Fewer pixels than steps: the share of each step is 0, and the last brings them all.
TEST(Dissolve, TinyRectanglesAppearAtTheLastStep) {
  Stepping s(kDissolve, 3, 3);
  for (int step = 0; step < 15; ++step) {
    s.step(std::uint32_t(step + 1));
    ASSERT_FALSE(s.shown(1, 1)) << step;
  }
  s.step(16);
  EXPECT_TRUE(test::samePixels(s.stage.screen, s.picture));
}

TEST(BlitContext, CreatingOneSeedsTheGeneratorWithTheClock) {
  CrtRandom random;
  random.next();
  BlitContext context(random, 777);
  CrtRandom expected;
  expected.seed(777);
  EXPECT_EQ(context.random().next(), expected.next());
  EXPECT_EQ(random.next(), expected.next());
}

}  // namespace
}  // namespace morvanta
