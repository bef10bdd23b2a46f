/*
 * Builds the paths of game data and saves. An installed kind is read from Data under gameDir;
 * otherwise it comes from SetupData\Data on the disc drive, found through the Wine prefix's
 * dosdevices link for its letter. Saves always lie under gameDir's SaveData.
 */
#include "engine/shell/data_path.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "common/game_path.h"
#include "engine/shell/engine.h"

namespace morvanta {
namespace {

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
  // Only a DataKind value outside the four cases reaches here, and it counts as installed.
  return true;
}

// The folder a drive letter stands for, by the Wine prefix's dosdevices links.
std::filesystem::path driveRoot(char letter) {
  const char* prefix = std::getenv("WINEPREFIX");
  const char* home = std::getenv("HOME");
  // WINEPREFIX is used when set and non-empty, else $HOME/.wine, or /.wine without HOME; drive 'E'
  // gives .../dosdevices/e:.
  std::filesystem::path base = prefix && *prefix
                                   ? std::filesystem::path(prefix)
                                   : std::filesystem::path(home ? home : "/") / ".wine";
  std::string link(1, char(std::tolower(static_cast<unsigned char>(letter))));
  return base / "dosdevices" / (link + ":");
}

}  // namespace

std::filesystem::path dataFilePath(const Engine& engine, DataKind kind, std::string_view name) {
  if (installed(engine.location, kind)) {
    return resolveGamePath(engine.gameDir, "Data\\" + std::string(name));
  }
  return resolveGamePath(driveRoot(engine.location.discDrive),
                         "SetupData\\Data\\" + std::string(name));
}

std::filesystem::path saveDataPath(const Engine& engine, std::string_view name) {
  // An empty name gives the SaveData folder itself.
  if (name.empty()) return resolveGamePath(engine.gameDir, "SaveData");
  return resolveGamePath(engine.gameDir, "SaveData\\" + std::string(name));
}

}  // namespace morvanta
