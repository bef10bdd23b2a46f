/*
 * Maps a data file name to a full path and a save file name to the save folder. For data, it
 * chooses between the installed game folder and the disc in the engine's disc drive, one kind at a
 * time. Both paths go through resolveGamePath with Windows-style relative parts.
 */
#include "engine/data/data_path.h"

#include <string>

#include "common/game_path.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// A kind outside the four listed falls through the switch and counts as installed.
bool installed(const DataLocation& location, DataKind kind) {
  switch (kind) {
    case DataKind::Scenario:
      return location.scenarioInstalled;
    case DataKind::Graphics:
      return location.graphicsInstalled;
    case DataKind::Sound:
      return location.soundInstalled;
    case DataKind::Music:
      return location.musicInstalled;
  }
  return true;
}

}  // namespace

std::filesystem::path dataFilePath(const Engine& engine, DataKind kind, std::string_view name) {
  if (installed(engine.location, kind)) {
    return resolveGamePath(engine.gameDir, "Data\\" + std::string(name));
  }
  // A drive that does not exist gives a path that opens nothing, like an empty drive.
  const auto root = engine.drives.root(engine.location.discDrive);
  if (!root) return std::filesystem::path("/nonexistent-drive") / std::string(name);
  return resolveGamePath(*root, "SetupData\\Data\\" + std::string(name));
}

std::filesystem::path saveDataPath(const Engine& engine, std::string_view name) {
  // A non-empty override takes the place of the game's SaveData folder entirely, and an empty name
  // yields the folder itself.
  if (!engine.saveDirOverride.empty()) {
    if (name.empty()) return engine.saveDirOverride;
    return resolveGamePath(engine.saveDirOverride, name);
  }
  if (name.empty()) return resolveGamePath(engine.gameDir, "SaveData");
  return resolveGamePath(engine.gameDir, "SaveData\\" + std::string(name));
}

}  // namespace morvanta
