#include "engine/shell/menu_commands.h"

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
    default:
      break;
  }
}

}  // namespace morvanta
