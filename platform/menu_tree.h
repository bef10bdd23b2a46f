#pragma once
// A menu bar as the player sees it, handed by the engine to each window that shows one.

#include <string>
#include <vector>

namespace morvanta {

struct MenuEntry {
  int id = 0;
  bool separator = false;
  std::string caption;  // CP932; "&" marks the access key
  bool checked = false;
  bool radio = false;   // the mark is drawn as a radio bullet
  bool greyed = false;  // shown but cannot be chosen
  bool popup = false;   // opens the entries below (possibly none)
  std::vector<MenuEntry> children;

  bool operator==(const MenuEntry&) const = default;
};

// The entries of the bar itself, left to right; empty: the window has no menu.
using MenuTree = std::vector<MenuEntry>;

}  // namespace morvanta
