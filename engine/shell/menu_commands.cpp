#include "engine/shell/menu_commands.h"

#include <string>

#include "common/cp932.h"
#include "engine/dialogs/system_info_dialog.h"
#include "engine/menu/menu_bar.h"
#include "engine/saves/load_from_menu.h"
#include "engine/screen/display_mode.h"
#include "engine/settings/sound_switches.h"
#include "engine/settings/user_settings.h"
#include "engine/settings/volume_balance.h"
#include "engine/shell/engine_menu.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"

#ifndef MORVANTA_SUPPORT_PAGE
#define MORVANTA_SUPPORT_PAGE ""
#endif

namespace morvanta {
namespace {

using namespace menu_command;

void askReturnToTitle(Engine& engine) {
  const MessageBoxRequest box{engine.caption,        cp932Text("タイトルに戻ってよろしいですか？"),
                              MessageIcon::Question, MessageButtons::YesNo,
                              MessageAnswer::Yes,    true};
  if (engine.platform.messageBoxes().show(box) == MessageAnswer::Yes)
    setRunState(engine, RunState::Restart);
}

// One choice of a radio group: kept in memory, written back, and marked in the menu.
void chooseSetting(Engine& engine, int& setting, const char* key, int value, MenuCommandId id) {
  setting = value;
  writeUserSetting(engine, key, value);
  setRadioMark(engine, id);
}

void openPage(Engine& engine, const std::string& address) {
  // An address the scenario never set would open whatever the desktop makes of nothing.
  if (address.empty() || engine.platform.desktop().openAddress(address)) return;
  // Without a browser the row would do nothing at all, and the player would click again.
  diagnose("no web browser could be started for " + cp932ToUtf8Lossy(address));
  const std::string text = cp932Text("Webブラウザを開けませんでした。\n\n") + address;
  engine.platform.messageBoxes().show(
      {engine.caption, text, MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, true});
}

void showSystemInformation(Engine& engine) {
  SystemInfoDialog dialog(engine);
  engine.platform.dialogs().runModal(dialog);
}

void handleSettingCommand(Engine& engine, MenuCommandId id) {
  UserSettings& s = engine.settings;
  if (id >= kNoWait && id <= kSlow) {
    chooseSetting(engine, s.messageSpeed, "MessageSpeed", id.value - kNoWait.value, id);
  } else if (id == kSkipReadOnly || id == kSkipUnread) {
    chooseSetting(engine, s.msgSkip, "MsgSkip", id == kSkipReadOnly ? 1 : 0, id);
  } else if (id >= kNoEffects && id <= kEffectsUncut) {
    chooseSetting(engine, s.effectSkip, "GEffSkip", id.value - kNoEffects.value, id);
  }
}

}  // namespace

void handleMenuCommand(Engine& engine, MenuCommandId id) {
  if (!engine.platform.mainWindow().exists()) return;
  if (handleEngineMenuCommand(engine, id)) return;
  switch (id.value) {
    case kLoad.value:
      loadGameFromMenu(engine);
      break;
    case kReturnToTitle.value:
      askReturnToTitle(engine);
      break;
    case kExit.value:
      engine.platform.events().post({.type = EventType::Close});
      break;
    // A switch row turns its setting to the opposite of the mark the player sees.
    case kMusicSwitch.value:
      setMusicSwitch(engine, !engine.menu.isRowChecked(kMusicSwitch));
      break;
    case kVoiceSwitch.value:
      setVoiceSwitch(engine, !engine.menu.isRowChecked(kVoiceSwitch));
      break;
    case kEffectSwitch.value:
      setEffectSwitch(engine, !engine.menu.isRowChecked(kEffectSwitch));
      break;
    case kVolumeBalance.value:
      openVolumeBalanceDialog(engine);
      break;
    case kWindowMode.value:
      switchDisplayMode(engine, false);
      break;
    case kFullScreen.value:
      switchDisplayMode(engine, true);
      break;
    case kVersion.value:
      showSystemInformation(engine);
      break;
    case kMakerPage.value:
      openPage(engine, engine.makerPage);
      break;
    case kSupportPage.value:
      openPage(engine, MORVANTA_SUPPORT_PAGE);
      break;
    default:
      handleSettingCommand(engine, id);
      break;
  }
  // A desktop menu marks a row as soon as it is clicked; the model's marks stand.
  refreshMenuBars(engine);
}

}  // namespace morvanta
