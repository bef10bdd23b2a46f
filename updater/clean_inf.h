#pragma once
// mvtClean.inf, which a game's installer leaves beside the engine: the updater reads only
// the game's title from it.

#include <filesystem>
#include <string>

namespace morvanta {

// [Environment] Title (CP932); empty when the file, the section or the key is missing.
std::string readCleanInfTitle(const std::filesystem::path& cleanInf);

}  // namespace morvanta
