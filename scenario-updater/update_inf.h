#pragma once
// Update.inf, the description of one scenario update: section [Update] with the game's
// Title, the registry key RegKey holding its installation path, and File1, File2, ... up
// to the first empty one. Everything CP932.

#include <filesystem>
#include <string>
#include <vector>

namespace morvanta {

struct UpdateInfo {
  std::string title;
  std::string regKey;
  std::vector<std::string> files;
};

// A missing file reads like an empty one: the title then says the file is at fault.
UpdateInfo readUpdateInfo(const std::filesystem::path& file);

}  // namespace morvanta
