/*
 * Checks that QtClock gives CLOCK_MONOTONIC in milliseconds, cut to 32 bits, by placing one
 * reading between two direct reads of that clock.
 */
#include "platform/qt/qt_clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

namespace morvanta {
namespace {

TEST(QtClockTest, CountsMillisecondsOfTheMonotonicClock) {
  const auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Whole seconds times 1000 plus whole milliseconds, keeping only the low 32 bits, which wrap
    // about every 49.7 days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(t.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(t.tv_nsec) / 1'000'000u);
  };
  QtClock clock;
  const std::uint32_t before = now();
  const std::uint32_t reading = clock.milliseconds();
  const std::uint32_t after = now();
  // Unsigned differences stay right across the 2^32 wrap.
  EXPECT_LE(static_cast<std::uint32_t>(reading - before),
            static_cast<std::uint32_t>(after - before));
}

}  // namespace
}  // namespace morvanta
