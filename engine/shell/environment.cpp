#include "engine/shell/environment.h"

#include <string>

#include "common/profile.h"
#include "engine/shell/engine.h"
#include "engine/shell/error_report.h"

namespace morvanta {
namespace {

constexpr const char* kEnvironment = "Environment";
constexpr std::size_t kShortText = 61;  // 60 bytes and the terminator

// "I" installed, "C" on disc; the comparison is exact.
bool readLocation(Engine& engine, const char* key, bool& installed) {
  const std::string value = readProfileString(engine.environmentFile, kEnvironment, key, "Empty");
  if (value == "I") {
    installed = true;
  } else if (value == "C") {
    installed = false;
  } else {
    reportError(engine, 5);
    return false;
  }
  return true;
}

}  // namespace

bool readEnvironment(Engine& engine) {
  const auto& file = engine.environmentFile;
  DataLocation& location = engine.location;
  engine.caption = readProfileString(file, kEnvironment, "Title", "Empty", kShortText);
  location.discLabel = readProfileString(file, kEnvironment, "Volume", "Empty", kShortText);
  if (!readLocation(engine, "MSD", location.scenarioInstalled) ||
      !readLocation(engine, "MVG", location.graphicsInstalled) ||
      !readLocation(engine, "MVS", location.soundInstalled) ||
      !readLocation(engine, "MVM", location.musicInstalled)) {
    return false;
  }
  const bool anyOnDisc = !location.scenarioInstalled || !location.graphicsInstalled ||
                         !location.soundInstalled || !location.musicInstalled;
  if (!anyOnDisc) return true;
  // Searching the drives for the disc comes with the drive support; until then the
  // player's CDDrive setting names it.
  const std::string drive = readProfileString(file, "UserSetting", "CDDrive", "Empty");
  if (drive == "Empty" || drive.empty()) {
    reportError(engine, 2);
    return false;
  }
  location.discDrive = drive.front();
  return true;
}

}  // namespace morvanta
