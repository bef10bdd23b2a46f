#include "engine/shell/menu_commands.h"

#include "engine/audio/audio_switches.h"
#include "engine/audio/volume_balance_dialog.h"
#include "engine/save/load_from_menu.h"
#include "engine/shell/display_mode.h"
#include "engine/shell/engine.h"

namespace morvanta {

void handleMenuCommand(Engine& engine, int id) {
  // The rest of the menu's commands arrive with the menu bar itself.
  switch (id) {
    case menu_command::kWindowMode:
      switchDisplayMode(engine, false);
      break;
    case menu_command::kFullScreen:
      switchDisplayMode(engine, true);
      break;
    // The switch rows' check marks mirror the settings, so each command flips its setting.
    case menu_command::kMusicSwitch:
      setMusicSwitch(engine, !engine.settings.musicOn);
      break;
    case menu_command::kVoiceSwitch:
      setVoiceSwitch(engine, !engine.settings.voiceOn);
      break;
    case menu_command::kEffectSwitch:
      setEffectSwitch(engine, !engine.settings.effectsOn);
      break;
    case menu_command::kLoad:
      loadGameFromMenu(engine);
      break;
    case menu_command::kVolumeBalance:
      openVolumeBalanceDialog(engine);
      break;
    default:
      break;
  }
}

}  // namespace morvanta
