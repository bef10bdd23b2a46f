/*
 * Runs the volume balance dialog modally over engine.settings. Its callback writes the three
 * volumes into [UserSetting] and then applies them to what is sounding.
 */
#include "engine/settings/volume_balance.h"

#include "engine/dialogs/volume_balance_dialog.h"
#include "engine/settings/user_settings.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

namespace morvanta {

void storeVolumeSettings(Engine& engine) {
  const UserSettings& s = engine.settings;
  writeUserSetting(engine, "BGMVolume", s.bgmVolume);
  writeUserSetting(engine, "VoiceVolume", s.voiceVolume);
  writeUserSetting(engine, "SEVolume", s.effectVolume);
  // Applied even when a write fails, since writeUserSetting only reports the failure.
  applyVolumeLevels(engine);
}

void openVolumeBalanceDialog(Engine& engine) {
  VolumeBalanceDialog dialog(engine.settings, [&engine] { storeVolumeSettings(engine); });
  engine.platform.dialogs().runModal(dialog);
}

}  // namespace morvanta
