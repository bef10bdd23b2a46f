#pragma once
// What the player's comforts (auto mode, the skip toggle, screenshots, the engine's own
// menu) keep between passes. None of it is the game's: no command reads it, no save holds
// it, and its one setting lives in the player's configuration folder. It sits in the
// engine's record only because every pass, input and menu bar reaches the engine through
// that record; the functions that act on it are the shell's.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/menu_tree.h"

namespace morvanta {

// How long auto mode lets a page stand before it goes on by itself.
enum class AutoSpeed : int { Slow = 0, Normal = 1, Fast = 2 };

struct ComfortState {
  bool started = false;                // settings read and the engine's menu made
  std::filesystem::path settingsFile;  // empty when the player has no home
  AutoSpeed autoSpeed = AutoSpeed::Normal;
  bool autoOn = false;
  std::optional<std::uint32_t> waitFrom;  // when the message wait auto mode watches began
  std::uint32_t pageLength = 0;           // its page, in full-width characters
  bool skipOn = false;
  std::optional<std::uint32_t> noticeUntil;  // the window title's notice, while it shows
  std::string notice;                        // CP932
  std::string title;  // the window title the comforts last set (CP932); empty: the game's
  MenuTree menu;      // the engine's own menu, given to the windows after the game's
};

}  // namespace morvanta
