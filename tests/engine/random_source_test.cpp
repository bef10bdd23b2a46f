#include "common/random_source.h"

#include <gtest/gtest.h>

namespace morvanta {
namespace {

TEST(CrtRandom, MatchesTheCompilerRuntimeSequence) {
  CrtRandom crt;
  // The well-known first values of the C runtime the games used, unseeded.
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(crt.next(), expected);
  crt.seed(0);
  EXPECT_EQ(crt.next(), 38);
}

// The table holds the first 97 unseeded values. The first draw takes slot
// 16118 * 97 / 32768 = 47 (the 97th value picks), which holds the 48th value, 7711; the
// refill of slot 47 then comes from the second generator, whose first value 41 points to
// slot 0: the first value of the fill.
TEST(RandomSource, DrawsFromTheShuffledTable) {
  CrtRandom filler;
  RandomSource source;
  source.fill(filler);
  CrtRandom crt;
  EXPECT_EQ(source.next(crt), 7711 / 32768.0);
  EXPECT_EQ(source.next(crt), 41 / 32768.0);
  // Slot 0 now holds 18467: 18467 * 97 / 32768 = 54, the 55th value of the fill.
  EXPECT_EQ(source.next(crt), 20037 / 32768.0);
  for (int i = 0; i < 1000; ++i) {
    double r = source.next(crt);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace morvanta
