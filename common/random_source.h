#pragma once

#include <array>
#include <cstdint>

namespace morvanta {

// The C library generator the games were built against: 15-bit results, state 1 until
// seeded. Reproducing it keeps every "random" sequence a scenario sees the same.
class CrtRandom {
 public:
  void seed(std::uint32_t s) { state_ = s; }
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return int((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_ = 1;
};

// A shuffle table over the generator: fractions are handed out from a slot chosen by the
// previous fraction, and the slot refilled.
class RandomSource {
 public:
  // Filled before the generator is seeded, so the first draw is the same on every run.
  void fill(CrtRandom& crt);
  double next(CrtRandom& crt);

 private:
  std::array<double, 97> table_{};
  int index_ = 96;
};

}  // namespace morvanta
