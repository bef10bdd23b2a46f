// The menu bar from the scenario: rows shown, greyed or removed, their captions, the
// sound switches and radio options, and remembering and restoring the player's settings.
// Rows outside the table are ignored; a query about one answers 0.

#include "engine/menu/menu_bar.h"
#include "engine/menu/menu_ids.h"
#include "engine/script/command_table.h"
#include "engine/settings/remembered_settings.h"
#include "engine/settings/sound_switches.h"
#include "engine/state/engine.h"
#include "engine/state/menu_table.h"

namespace morvanta {
namespace {

const MenuRow* rowAt(MenuRowIndex row) {
  return isMenuRow(row) ? &menuRow(row) : nullptr;
}

// The scenario names rows by their place in the table.
MenuRowIndex rowOperand(CommandCall& call) {
  return MenuRowIndex{call.in.value()};
}

void setMenuItemState(CommandCall& call) {
  const MenuRowIndex row = rowOperand(call);
  const std::int32_t mode = call.in.value();
  setMenuRowVisibility(call.engine, row, mode);
}

void setMenuItemText(CommandCall& call) {
  const MenuRowIndex row = rowOperand(call);
  const std::string text = call.in.text();
  setMenuRowText(call.engine, row, text);
}

void setMenuSwitch(CommandCall& call) {
  const MenuRow* target = rowAt(rowOperand(call));
  const std::int32_t on = call.in.value();
  if (target == nullptr) return;
  Engine& engine = call.engine;
  if (on == (engine.menu.isRowChecked(target->id) ? 1 : 0)) return;
  if (target->id == menu_command::kMusicSwitch) setMusicSwitch(engine, on != 0);
  if (target->id == menu_command::kVoiceSwitch) setVoiceSwitch(engine, on != 0);
  if (target->id == menu_command::kEffectSwitch) setEffectSwitch(engine, on != 0);
}

// Chosen as a click on the row would be, when the main loop gets to it.
void selectMenuOption(CommandCall& call) {
  const MenuRow* target = rowAt(rowOperand(call));
  if (target == nullptr || !target->radio()) return;
  call.engine.platform.events().post({.type = EventType::Command, .id = target->id.value});
}

void getMenuSwitch(CommandCall& call) {
  const MenuRow* target = rowAt(rowOperand(call));
  call.engine.vars.setInt(0, target && call.engine.menu.isRowChecked(target->id) ? 1 : 0);
}

void getMenuOption(CommandCall& call) {
  const MenuRow* target = rowAt(rowOperand(call));
  call.engine.vars.setInt(0, target && call.engine.menu.isRowSelected(target->id) ? 1 : 0);
}

void rememberMenuSettingsCommand(CommandCall& call) {
  rememberMenuSettings(call.engine, call.in.value());
}

void restoreMenuSettings(CommandCall& call) {
  restoreRememberedSettings(call.engine);
}

}  // namespace

void bindMenuCommands(CommandTable& table) {
  table[48] = &setMenuItemState;
  table[49] = &setMenuSwitch;
  table[50] = &selectMenuOption;
  table[51] = &getMenuSwitch;
  table[52] = &getMenuOption;
  table[79] = &setMenuItemText;
  table[88] = &rememberMenuSettingsCommand;
  table[89] = &restoreMenuSettings;
}

}  // namespace morvanta
