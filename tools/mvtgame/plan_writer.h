#pragma once
// Puts a build's files into the game folder.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/mvtgame/build_plan.h"

namespace morvanta::mvtgame {

struct WrittenCount {
  int written = 0;
  int unchanged = 0;
};

// Every planned file into `folder`, each whole or not at all. A file that already holds
// what the build made is not touched, so its time stays and whatever looks at times (a
// build system, a game's own updater) sees no change. A problem text on the first
// failure.
std::optional<std::string> writePlan(const std::filesystem::path& folder, const BuildPlan& plan,
                                     WrittenCount& count);

}  // namespace morvanta::mvtgame
