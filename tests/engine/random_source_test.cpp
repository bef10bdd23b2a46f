#include "engine/script/random_source.h"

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

TEST(RandomSource, DrawsFromTheShuffledTable) {
  CrtRandom crt;
  RandomSource source;
  source.fill(crt);
  // Replay the table by hand: 97 unseeded values, the first pick from slot T[96] * 97.
  CrtRandom replay;
  std::vector<double> table;
  for (int k = 0; k < 97; ++k) table.push_back(replay.next() / 32768.0);
  const int j = int(table[96] * 97);
  EXPECT_DOUBLE_EQ(source.next(crt), table[std::size_t(j)]);
  for (int i = 0; i < 1000; ++i) {
    double r = source.next(crt);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace morvanta
