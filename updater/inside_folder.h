#pragma once
// Where the updaters may write: inside the game's folder and nowhere else. A game folder or
// an update package received from elsewhere may carry symbolic links ("Data/sub" leading into
// another user's files, the engine file leading to a system one); a write through one would
// change files that are no part of the game.

#include <filesystem>
#include <optional>
#include <ostream>

namespace morvanta {

// The file `path` (below `folder`) with every folder on the way resolved to where it really
// is and its own name kept: a copy that replaces that name lands in the folder checked here,
// and a link of that name is replaced rather than written through. nullopt, after one line on
// `warnings` naming `path` and the reason, when the folders lead out of `folder`, when the
// file is a symbolic link leading out of it, or when either cannot be resolved.
std::optional<std::filesystem::path> placeInsideFolder(const std::filesystem::path& folder,
                                                       const std::filesystem::path& path,
                                                       std::ostream& warnings);

}  // namespace morvanta
