/*
 * Keeps chosen menu rows' states in each row's remembered-state slot and puts them back later.
 * rememberMenuSettings records, for each bit set in `groups`, a switch as checked or unchecked and
 * a radio group's first selected row. restoreRememberedSettings applies every remembered switch
 * through its setter and posts the command of each group's remembered row, clearing each slot it
 * uses. A slot of 0 means nothing is remembered, so a second restore does nothing.
 */
#include "engine/settings/remembered_settings.h"

#include <array>
#include <optional>

#include "engine/settings/sound_switches.h"
#include "engine/state/engine.h"
#include "engine/state/menu_table.h"

namespace morvanta {
namespace {

constexpr int kRemembered = 2;  // on, or the chosen row of a radio group
// A switch remembered as unchecked; it must differ from 0, which restore reads as nothing
// remembered.
constexpr int kRememberedOff = 1;

struct SwitchRow {
  int bit;
  MenuRowIndex row;
  void (*apply)(Engine&, bool);
};

constexpr std::array<SwitchRow, 3> kSwitches{{
    {1, {9}, &setMusicSwitch},
    {2, {10}, &setVoiceSwitch},
    {4, {27}, &setEffectSwitch},
}};

struct RadioRows {
  int bit;
  MenuRowIndex first;
  MenuRowIndex last;
};

constexpr std::array<RadioRows, 3> kRadioGroups{{
    {8, {13}, {16}},   // message speed
    {16, {25}, {26}},  // skip mode
    {32, {31}, {34}},  // image effects
}};

MenuCommandId rowId(MenuRowIndex row) {
  return menuRow(row).id;
}

void rememberRadio(MenuModel& menu, const RadioRows& group) {
  std::optional<MenuRowIndex> chosen;
  // The first selected row wins; with none selected, the group keeps what it remembered before.
  for (MenuRowIndex r = group.first; r <= group.last && !chosen; ++r.value) {
    if (menu.isRowSelected(rowId(r))) chosen = r;
  }
  if (!chosen) return;
  // Only the latest choice is remembered: an older one left in the group would be put
  // back instead, being earlier in row order.
  for (MenuRowIndex r = group.first; r <= group.last; ++r.value) {
    menu.setRememberedState(r, r == *chosen ? kRemembered : 0);
  }
}

void restoreRadio(Engine& engine, const RadioRows& group) {
  for (MenuRowIndex r = group.first; r <= group.last; ++r.value) {
    if (engine.menu.rememberedState(r) != kRemembered) continue;
    // Cleared before posting, so a repeated restore does not post the command twice.
    engine.menu.setRememberedState(r, 0);
    engine.platform.events().post({.type = EventType::Command, .id = rowId(r).value});
    return;
  }
}

}  // namespace

void rememberMenuSettings(Engine& engine, int groups) {
  MenuModel& menu = engine.menu;
  for (const SwitchRow& s : kSwitches) {
    if ((groups & s.bit) == 0) continue;
    menu.setRememberedState(s.row, menu.isRowChecked(rowId(s.row)) ? kRemembered : kRememberedOff);
  }
  for (const RadioRows& group : kRadioGroups) {
    if ((groups & group.bit) != 0) rememberRadio(menu, group);
  }
}

void restoreRememberedSettings(Engine& engine) {
  for (const SwitchRow& s : kSwitches) {
    const int state = engine.menu.rememberedState(s.row);
    if (state == 0) continue;
    // A state of 2 turns the switch on and 1 turns it off; each setter also writes its setting and
    // check mark.
    s.apply(engine, state == kRemembered);
    engine.menu.setRememberedState(s.row, 0);
  }
  for (const RadioRows& group : kRadioGroups) restoreRadio(engine, group);
}

}  // namespace morvanta
