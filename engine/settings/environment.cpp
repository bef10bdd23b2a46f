#include "engine/settings/environment.h"

#include <string>
#include <system_error>

#include "common/cp932.h"
#include "common/profile.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"

namespace morvanta {
namespace {

constexpr const char* kEnvironment = "Environment";
constexpr std::size_t kShortText = 61;  // 60 bytes and the terminator

// Error 5 names neither the key nor the file; the game maker gets both, and what was there.
void diagnoseLocation(const Engine& engine, const ParsedProfile& file, const char* key,
                      const std::string& value) {
  const std::string where = engine.environmentFile.string() + ": [" + kEnvironment + "] " + key;
  // No line of a profile holds a line end, so this fallback tells a missing key from one
  // whose value is the usual fallback's text.
  if (file.readString(kEnvironment, key, "\n") == "\n") {
    diagnose(where + " is missing; it must be I (installed) or C (on the disc)");
  } else {
    diagnose(where + " is \"" + cp932ToUtf8Lossy(value) +
             "\", not I (installed) or C (on the disc)");
  }
}

// "I" installed, "C" on disc; the comparison is exact.
bool readLocation(Engine& engine, const ParsedProfile& file, const char* key, bool& installed) {
  const std::string value = file.readString(kEnvironment, key, "Empty");
  if (value == "I") {
    installed = true;
  } else if (value == "C") {
    installed = false;
  } else {
    diagnoseLocation(engine, file, key, value);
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
  // Editors of today save UTF-8 without a mark, which Windows (and so the engine) reads as
  // CP932: the title and any other text outside ASCII come out garbled, silently.
  if (file.looksLikeUtf8WithoutMark()) {
    diagnose(path.string() +
             ": the file is UTF-8 without a byte-order mark and is read as CP932 (Shift-JIS), "
             "so its text outside ASCII comes out garbled; save it as CP932, or as UTF-8 "
             "with a byte-order mark");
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
  // The engine's own section, which the games' engine never read: a game translated into a
  // language written with spaces asks here for its words to wrap whole.
  s.wrapAtSpaces = file.readInt("Morvanta", "WrapAtSpaces", 0) != 0;
  return true;
}

bool anyDataOnDisc(const DataLocation& location) {
  return !location.scenarioInstalled || !location.graphicsInstalled || !location.soundInstalled ||
         !location.musicInstalled;
}

}  // namespace morvanta
