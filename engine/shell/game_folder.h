#pragma once
// Which folder the desktop program plays: the one named on its command line, the folder
// of an environment file named there instead, or, with neither, its own folder when that
// holds a game.

#include <filesystem>

namespace morvanta {

// Whether `folder` holds anything under the environment file's name, in any letter case.
// Start-up reads whatever is there (and reports a broken or unreadable one), so only a
// folder without such an entry is one that holds no game at all.
bool holdsEnvironmentFile(const std::filesystem::path& folder);

// The game folder a command-line argument means: the argument itself, or the folder of the
// environment file it names (what a file manager passes when that file is opened).
std::filesystem::path gameFolderOfArgument(const std::filesystem::path& argument);

}  // namespace morvanta
