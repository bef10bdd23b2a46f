#pragma once

#include <cstdint>
#include <optional>

namespace morvanta {

// The keyboard's own repeat, as the games were made for it: a held key sends further
// key-downs, the first half a second after the press and then about 30 a second. Only the
// key pressed last repeats, and only until it is released. The engine makes the repeats
// itself (the backends pass on real presses only), so a held Ctrl repeats on every window
// system, and on the headless backend's virtual clock too.
class KeyRepeat {
 public:
  static constexpr std::uint32_t kDelayMs = 500;
  static constexpr std::uint32_t kIntervalMs = 33;

  void pressed(int key, std::uint32_t nowMs) {
    key_ = key;
    nextMs_ = nowMs + kDelayMs;
  }
  void released(int key) {
    if (key == key_) key_ = 0;
  }
  void stop() { key_ = 0; }

  // The key whose next repeat has come at `nowMs`; the one after it is then scheduled.
  std::optional<int> due(std::uint32_t nowMs) {
    if (key_ == 0 || std::int32_t(nowMs - nextMs_) < 0) return std::nullopt;
    nextMs_ += kIntervalMs;
    // A main loop that was held up does not catch up with a burst of repeats.
    if (std::int32_t(nowMs - nextMs_) >= 0) nextMs_ = nowMs + kIntervalMs;
    return key_;
  }
  // Milliseconds until the next repeat; nothing while no key repeats.
  std::optional<std::uint32_t> waitMs(std::uint32_t nowMs) const {
    if (key_ == 0) return std::nullopt;
    const std::int32_t left = std::int32_t(nextMs_ - nowMs);
    return left > 0 ? std::uint32_t(left) : 0u;
  }

 private:
  int key_ = 0;
  std::uint32_t nextMs_ = 0;
};

}  // namespace morvanta
