#pragma once
// The menu bar of the engine: the model's operations, each followed by giving the new
// menu to the windows that show it.

#include <string_view>

#include "engine/state/menu_table.h"

namespace morvanta {

struct Engine;

// At main-window creation: builds the menus and gives them to both windows. False when
// no menu bar could be made.
bool buildMenuBar(Engine& engine);
// With the main window: the windows lose their bars and the menus go.
void destroyMenuBar(Engine& engine);
// Gives the menu as it stands to the main window and to the full-screen menu strip.
void refreshMenuBars(Engine& engine);

void setRadioMark(Engine& engine, MenuCommandId id);
void setCheckMark(Engine& engine, MenuCommandId id, bool on);
// Modes: 0 show, 1 remove, 2 show greyed; any other only puts the row's mark back.
void setMenuRowVisibility(Engine& engine, MenuRowIndex row, int mode);
void setMenuRowText(Engine& engine, MenuRowIndex row, std::string_view cp932);

}  // namespace morvanta
