#pragma once
// What a build makes, in memory before anything is written: each file of the game folder
// with its bytes, and where the description is, so a problem can say which line set it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/mvtgame/game_description.h"

namespace morvanta::mvtgame {

struct PlannedFile {
  std::string name;  // inside the game folder, '/' between folders: "Data/msg.dat"
  std::vector<std::uint8_t> bytes;
  // An existing file that starts with this many of `bytes` is left as it is; 0: only one
  // equal in full is. (The environment file gains the player's settings as a game runs.)
  std::size_t keptWhenStartsWith = 0;
};

struct BuildPlan {
  std::vector<PlannedFile> files;
  std::vector<std::string> soundLinks;  // "Data/sound.lnk", for the wave check after writing
};

// Where the sources lie, and the messages a build step gives when one is wrong.
struct ProjectPlace {
  std::filesystem::path folder;
  std::string description;  // the description's path as shown: "mygame/game.toml"

  std::filesystem::path resolve(const std::string& relative) const { return folder / relative; }
  // "mygame/game.toml:LINE: " before a problem with what that line says.
  std::string at(int line) const { return description + ":" + std::to_string(line) + ": "; }
};

using Problems = std::vector<std::string>;

// Each step adds its files to `plan`; false, with the reasons in `problems`, when a
// source is missing or wrong.
bool planScenarios(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
                   Problems& problems);
bool planMessages(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
                  Problems& problems);
bool planMovies(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
                Problems& problems);
bool planLinks(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
               Problems& problems);
void planEnvironment(const GameDescription& game, BuildPlan& plan);

// False when two planned files would be one on a game's case-blind lookups.
bool checkPlannedNames(const BuildPlan& plan, Problems& problems);

}  // namespace morvanta::mvtgame
