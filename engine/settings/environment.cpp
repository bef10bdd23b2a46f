#include "engine/settings/environment.h"

#include <string>
#include <system_error>

#include "common/profile.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"

namespace morvanta {
namespace {

constexpr const char* kEnvironment = "Environment";
constexpr std::size_t kShortText = 61;  // 60 bytes and the terminator

// "I" installed, "C" on disc; the comparison is exact.
bool readLocation(Engine& engine, const ParsedProfile& file, const char* key, bool& installed) {
  const std::string value = file.readString(kEnvironment, key, "Empty");
  if (value == "I") {
    installed = true;
  } else if (value == "C") {
    installed = false;
  } else {
    reportError(engine, ErrorCode::BadEnvironmentFile);
    return false;
  }
  return true;
}

// The player's CDDrive names the drive; "Empty" asks for the last CD-ROM drive there is.
bool findDiscDrive(Engine& engine, const ParsedProfile& file) {
  const std::string drive = file.readString("UserSetting", "CDDrive", "Empty");
  if (drive != "Empty") {
    engine.location.discDrive = drive.empty() ? '\0' : drive.front();
    return true;
  }
  char found = 0;
  for (char letter : engine.drives.letters()) {
    if (engine.drives.type(letter) == DriveType::CdRom) found = letter;
  }
  if (found == 0) {
    reportError(engine, ErrorCode::NoCdRomDrive);
    return false;
  }
  engine.location.discDrive = found;
  return true;
}

}  // namespace

bool readEnvironment(Engine& engine, const ParsedProfile& file) {
  const auto& path = engine.environmentFile;
  // Every key then reads as missing and the game stops with the environment error, which
  // does not say where the file was looked for.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    diagnose("environment file not found: " + path.string());
  }
  DataLocation& location = engine.location;
  engine.caption = file.readString(kEnvironment, "Title", "Empty", kShortText);
  location.discLabel = file.readString(kEnvironment, "Volume", "Empty", kShortText);
  if (!readLocation(engine, file, "MSD", location.scenarioInstalled) ||
      !readLocation(engine, file, "MVG", location.graphicsInstalled) ||
      !readLocation(engine, file, "MVS", location.soundInstalled) ||
      !readLocation(engine, file, "MVM", location.musicInstalled)) {
    return false;
  }
  if (anyDataOnDisc(location) && !findDiscDrive(engine, file)) return false;
  UserSettings& s = engine.settings;
  s.bgmVolume = file.readInt("UserSetting", "BGMVolume", 50);
  s.voiceVolume = file.readInt("UserSetting", "VoiceVolume", 50);
  s.effectVolume = file.readInt("UserSetting", "SEVolume", 50);
  return true;
}

bool anyDataOnDisc(const DataLocation& location) {
  return !location.scenarioInstalled || !location.graphicsInstalled || !location.soundInstalled ||
         !location.musicInstalled;
}

}  // namespace morvanta
