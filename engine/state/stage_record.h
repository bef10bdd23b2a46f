#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/graphics/surface.h"

namespace morvanta {

// What the picture on screen is made of, so that a saved game can rebuild it, and the
// picture slots the scenario composes in.
struct StageRecord {
  std::string backgroundName;  // a picture name, "b" black, "w" white, or empty
  std::string leftName;
  std::string rightName;
  std::string centreName;
  int overlayMode = 0;  // while set, background commands leave the record alone
  std::array<std::optional<Surface>, 11> slots;  // 1 to 10
  std::vector<std::uint8_t> gameIcon;            // an icon file of one image, for the window

  void clearCharacters() {
    leftName.clear();
    rightName.clear();
    centreName.clear();
  }
};

}  // namespace morvanta
