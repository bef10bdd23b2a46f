#pragma once
// What a game's scenarios name: link files, the entries in them, movies, other scenarios
// and messages, each with the place that names it. Names given through variables are not
// known before the game runs and are left out.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mvtcheck/scenario_walk.h"

namespace morvanta::mvtcheck {

struct Use {
  std::string name;   // CP932, as the scenario holds it
  std::string where;  // "Data/Setup.msd:0x002a ShowBackground"
};

// A picture shown as a background, and the screen's size at that point of the scenario.
struct BackgroundUse {
  Use use;
  int screenWidth = 0;
  int screenHeight = 0;
};

struct MessageUse {
  std::uint32_t number = 0;
  std::string where;
};

struct GameUses {
  std::vector<Use> graphicsLinks, soundLinks, musicLinks;
  std::vector<Use> pictures, sounds, music, movies, scenarios;
  std::vector<BackgroundUse> backgrounds;
  std::vector<MessageUse> messages;
};

// Adds what the commands of one scenario name. `file` is how findings name the file.
void collectUses(const ScenarioWalk& walk, const std::string& file, GameUses& uses);

}  // namespace morvanta::mvtcheck
