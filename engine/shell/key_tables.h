#pragma once

#include <array>
#include <cstdint>

namespace morvanta {

// Key and mouse-button states by virtual-key code (1 left button, 2 right button).
// State: 0 up, 1 went down and not yet seen by a query, 2 down and seen.
struct KeyTables {
  static constexpr int kSize = 257;
  std::array<std::uint8_t, kSize> state{};
  std::array<std::uint8_t, kSize> pressCount{};

  static bool valid(int key) { return key >= 0 && key < kSize; }

  void pressed(int key) {
    if (!valid(key)) return;
    if (pressCount[std::size_t(key)] != 255) ++pressCount[std::size_t(key)];
    state[std::size_t(key)] = 1;
  }
  void released(int key) {
    if (valid(key)) state[std::size_t(key)] = 0;
  }
  void clear() {
    state.fill(0);
    pressCount.fill(0);
  }
  // The entry's state; a fresh press becomes "seen" when markSeen is set.
  int query(int key, bool markSeen) {
    if (!valid(key)) return 0;
    std::uint8_t& s = state[std::size_t(key)];
    int result = s;
    if (markSeen && s == 1) s = 2;
    return result;
  }
};

}  // namespace morvanta
