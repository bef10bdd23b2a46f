#pragma once

#include "engine/menu/menu_ids.h"

namespace morvanta {

struct Engine;

// A command chosen from the menu (or posted by the scenario as if it had been). Commands
// that arrive after the main window has gone are dropped, as a window's messages are.
void handleMenuCommand(Engine& engine, MenuCommandId id);

}  // namespace morvanta
