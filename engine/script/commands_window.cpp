// Showing the main window and asking it to close.

#include "engine/script/command_table.h"
#include "engine/shell/engine.h"
#include "engine/shell/main_window.h"

namespace morvanta {
namespace {

void showMainWindow(CommandCall& call) {
  showMainWindow(call.engine);
}

void quit(CommandCall& call) {
  call.engine.platform.events().post({.type = EventType::Close});
}

}  // namespace

void bindWindowCommands(CommandTable& table) {
  table[47] = &showMainWindow;
  table[57] = &quit;
}

}  // namespace morvanta
