#pragma once
// The engine's own menu, after the game's ヘルプ: the message history, auto mode and its
// speed, the skip toggle, a screenshot and the page of controls. Its commands are numbered far
// above any row of the game's table, so a scenario's menu command can never reach one.

#include "engine/state/menu_table.h"

namespace morvanta {

struct Engine;

namespace comfort_command {
constexpr MenuCommandId kMenu{0x7F00};  // the menu on the bar
constexpr MenuCommandId kAuto{0x7F01};
constexpr MenuCommandId kAutoSpeedMenu{0x7F02};
constexpr MenuCommandId kAutoSlow{0x7F03};  // to kAutoFast: the speeds in AutoSpeed's order
constexpr MenuCommandId kAutoFast{0x7F05};
constexpr MenuCommandId kSkip{0x7F06};
constexpr MenuCommandId kScreenshot{0x7F07};
constexpr MenuCommandId kControls{0x7F08};
constexpr MenuCommandId kHistory{0x7F09};
constexpr MenuCommandId kFirst = kMenu;
constexpr MenuCommandId kLast = kHistory;
}  // namespace comfort_command

// Makes the menu again from the comforts' state and gives the bar to the windows.
void refreshEngineMenu(Engine& engine);
// A command of the engine's menu; false for any other identifier, which is left alone.
bool handleEngineMenuCommand(Engine& engine, MenuCommandId id);

}  // namespace morvanta
