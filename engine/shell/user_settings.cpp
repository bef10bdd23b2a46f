/*
 * Reads the player's switches, message speed, display mode and skip settings from the UserSetting
 * section of the engine's environment file, and writes a single setting back as text.
 */
#include "engine/shell/user_settings.h"

#include <string>

#include "common/profile.h"
#include "engine/shell/engine.h"

namespace morvanta {

void applyUserSettings(Engine& engine) {
  const auto& file = engine.environmentFile;
  UserSettings& s = engine.settings;
  // Each key is read from the file by name, with the fallback given here: music, voices, effects
  // and both skips on, message speed 2, display mode 0.
  auto read = [&](const char* key, int fallback) {
    return readProfileInt(file, "UserSetting", key, fallback);
  };
  s.musicOn = read("BGM", 1);
  s.voiceOn = read("Voice", 1);
  s.effectsOn = read("SE", 1);
  s.messageSpeed = read("MessageSpeed", 2);
  s.displayMode = read("DisplayMode", 0);
  s.msgSkip = read("MsgSkip", 1);
  s.effectSkip = read("GEffSkip", 1);
}

void writeUserSetting(const Engine& engine, std::string_view key, int value) {
  // Stored as decimal text in the same section applyUserSettings reads from.
  writeProfileString(engine.environmentFile, "UserSetting", key, std::to_string(value));
}

}  // namespace morvanta
