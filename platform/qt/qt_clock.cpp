#include "platform/qt/qt_clock.h"

#include <time.h>

namespace morvanta {

std::uint32_t QtClock::milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
  // Truncation is the wrap-around the games expect.
  return static_cast<std::uint32_t>(ms);
}

}  // namespace morvanta
