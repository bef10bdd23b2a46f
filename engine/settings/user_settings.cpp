#include "engine/settings/user_settings.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "common/profile.h"
#include "engine/menu/menu_bar.h"
#include "engine/menu/menu_ids.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// The identifier `base` + `value`; a value far out of range (a damaged file) names no row
// rather than overflowing.
MenuCommandId rowIdFrom(MenuCommandId base, int value) {
  constexpr int kFarOut = 1000;
  return MenuCommandId{value > -kFarOut && value < kFarOut ? base.value + value : -1};
}

// The menu's marks mirror the settings; rows are addressed by command identifier.
void markSettings(Engine& engine) {
  using namespace menu_command;
  const UserSettings& s = engine.settings;
  MenuModel& menu = engine.menu;
  menu.setCheckMark(kMusicSwitch, s.musicOn != 0);
  menu.setCheckMark(kVoiceSwitch, s.voiceOn != 0);
  menu.setCheckMark(kEffectSwitch, s.effectsOn != 0);
  menu.setRadioMark(rowIdFrom(kNoWait, s.messageSpeed));
  menu.setRadioMark(rowIdFrom(kWindowMode, s.displayMode));
  menu.setRadioMark(s.msgSkip == 1 ? kSkipReadOnly : kSkipUnread);
  menu.setRadioMark(rowIdFrom(kNoEffects, s.effectSkip));
  refreshMenuBars(engine);
}

}  // namespace

void applyUserSettings(Engine& engine, const ParsedProfile& file) {
  UserSettings& s = engine.settings;
  auto read = [&](const char* key, int fallback) {
    return file.readInt("UserSetting", key, fallback);
  };
  s.musicOn = read("BGM", 1);
  s.voiceOn = read("Voice", 1);
  s.effectsOn = read("SE", 1);
  s.messageSpeed = read("MessageSpeed", 2);
  s.displayMode = read("DisplayMode", 0);
  s.msgSkip = read("MsgSkip", 1);
  s.effectSkip = read("GEffSkip", 1);
  markSettings(engine);
}

// The setting stays in memory for this run either way; the player learns why it will not
// be there next time.
void writeUserSetting(const Engine& engine, std::string_view key, int value) {
  const std::string text = std::to_string(value);
  errno = 0;
  if (writeProfileString(engine.environmentFile, "UserSetting", key, text)) return;
  const int error = errno;
  diagnose("cannot write [UserSetting] " + std::string(key) + "=" + text + " into " +
           engine.environmentFile.string() + ": " +
           (error != 0 ? std::strerror(error) : "written short"));
}

}  // namespace morvanta
