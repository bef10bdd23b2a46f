#pragma once
// The audio policy's short waits for a device to report that a sound started or stopped.

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/clock.h"

namespace morvanta {

inline constexpr std::uint32_t kAudioWaitLimitMs = 5000;

// Polls `done` until it holds or 5000 ms have passed on the game's clock. The clock of
// the headless backend stands still inside a pass, so the same span of real time bounds
// the wait too: a device that never answers costs five seconds, never a hang.
template <typename Condition>
bool waitForAudio(Clock& clock, Condition done) {
  const std::uint32_t start = clock.milliseconds();
  const auto realDeadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kAudioWaitLimitMs);
  while (!done()) {
    if (clock.milliseconds() - start >= kAudioWaitLimitMs) return false;
    if (std::chrono::steady_clock::now() >= realDeadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace morvanta
