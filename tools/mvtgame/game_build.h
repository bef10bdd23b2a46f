#pragma once
// `mvtgame build`: a project's sources made into a game folder the engine plays.

#include <filesystem>
#include <optional>
#include <ostream>

namespace morvanta::mvtgame {

struct BuildRequest {
  std::filesystem::path project;                // the folder that holds game.toml
  std::optional<std::filesystem::path> output;  // the game folder; else PROJECT/build/game
  bool check = true;                            // run the checker on the result
};

std::filesystem::path gameFolderOf(const BuildRequest& request);

// Returns the exit status: 0 built (and the checker passed or was not there), 1 when a
// source is missing or wrong, a file cannot be written or the checker found errors.
int buildGame(const BuildRequest& request, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtgame
