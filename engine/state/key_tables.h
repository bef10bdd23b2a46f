#pragma once

#include <array>
#include <cstdint>

namespace morvanta {

// Key and mouse-button states by virtual-key code (1 left button, 2 right button).
// State: 0 up, 1 went down and not yet seen by a query, 2 down and seen.
// A press released before any query saw it (a tap on a touchpad comes down and up within
// a few milliseconds) is still reported once, by the next query, as a fresh press; the
// owner forgets such taps when the run state they were made in has passed.
struct KeyTables {
  static constexpr int kSize = 257;
  std::array<std::uint8_t, kSize> state{};
  std::array<std::uint8_t, kSize> pressCount{};
  std::array<bool, kSize> queried{};    // a query has looked since the last press
  std::array<bool, kSize> unseenTap{};  // released before any query looked
  int tapContext = 0;                   // the owner's mark for when the taps were made

  static bool valid(int key) { return key >= 0 && key < kSize; }

  void pressed(int key) {
    if (!valid(key)) return;
    if (pressCount[std::size_t(key)] != 255) ++pressCount[std::size_t(key)];
    state[std::size_t(key)] = 1;
    queried[std::size_t(key)] = false;
    unseenTap[std::size_t(key)] = false;
  }
  void released(int key) {
    if (!valid(key)) return;
    const std::size_t k = std::size_t(key);
    unseenTap[k] = state[k] == 1 && !queried[k];
    state[k] = 0;
  }
  void forgetTaps() { unseenTap.fill(false); }
  void clear() {
    state.fill(0);
    pressCount.fill(0);
    forgetTaps();
  }
  // The entry's state; a fresh press becomes "seen" when markSeen is set.
  int query(int key, bool markSeen) {
    if (!valid(key)) return 0;
    std::uint8_t& s = state[std::size_t(key)];
    queried[std::size_t(key)] = true;
    if (s == 0 && unseenTap[std::size_t(key)]) {
      unseenTap[std::size_t(key)] = false;
      return 1;
    }
    int result = s;
    if (markSeen && s == 1) s = 2;
    return result;
  }
};

}  // namespace morvanta
