// The game's title and settings, the window, the display mode, ending and restarting.

#include "common/cp932.h"
#include "engine/menu/menu_ids.h"
#include "engine/saves/system_save.h"
#include "engine/screen/display_mode.h"
#include "engine/script/command_table.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// Titles and the info text hold at most 60 bytes, like the environment file's Title.
constexpr std::size_t kShortTextLimit = 60;

// Keeps at most `limit` bytes of the text operand; shorter text is returned whole.
std::string readText(CommandCall& call, std::size_t limit) {
  return call.in.text().substr(0, limit);
}

void setTitle(CommandCall& call) {
  Engine& engine = call.engine;
  // The caption is stored even when neither window exists yet, and only the windows that exist are
  // retitled.
  engine.caption = readText(call, kShortTextLimit);
  if (engine.platform.mainWindow().exists())
    engine.platform.mainWindow().setCaption(engine.caption);
  if (engine.platform.menuWindow().exists())
    engine.platform.menuWindow().setCaption(engine.caption);
}

void setSaveSlotCount(CommandCall& call) {
  // The count is taken as given, with no range check.
  call.engine.saveSlotCount = call.in.value();
}

void setPersistentRange(CommandCall& call) {
  Engine& engine = call.engine;
  // The ranges are stored before persistReadFlags and loadSystemSave are called.
  engine.vars.firstPersistentInt = call.in.value();
  engine.vars.firstPersistentStr = call.in.value();
  persistReadFlags(engine);
  // A failed system load only shows a warning box; the command still ends normally.
  if (!loadSystemSave(engine)) {
    engine.platform.messageBoxes().show(
        {engine.caption, cp932Text("セーブデータの読み込みに失敗しました。"), MessageIcon::Warning,
         MessageButtons::Ok, MessageAnswer::Ok, engine.platform.mainWindow().exists()});
  }
}

void setTitleScenario(CommandCall& call) {
  // The title scenario name is kept up to 255 bytes, longer than the 60 allowed for titles.
  call.engine.titleScenario = readText(call, 255);
}

void setInfoText(CommandCall& call) {
  call.engine.infoText = readText(call, kShortTextLimit);
}

void setMakerPage(CommandCall& call) {
  call.engine.makerPage = readText(call, 255);
}

void setScreenSizeCommand(CommandCall& call) {
  const std::int32_t width = call.in.value();
  const std::int32_t height = call.in.value();
  setScreenSize(call.engine, width, height);
}

void showMainWindowCommand(CommandCall& call) {
  showMainWindow(call.engine);
}

void setDisplayMode(CommandCall& call) {
  // Nonzero asks for full screen and zero for window mode, by posting the same command event as
  // the matching menu item.
  const MenuCommandId id =
      call.in.value() != 0 ? menu_command::kFullScreen : menu_command::kWindowMode;
  call.engine.platform.events().post({.type = EventType::Command, .id = id.value});
}

void quit(CommandCall& call) {
  // Quitting posts a close event rather than stopping at once.
  call.engine.platform.events().post({.type = EventType::Close});
}

void returnToTitle(CommandCall& call) {
  // Returning to the title is done by switching the run state to Restart.
  setRunState(call.engine, RunState::Restart);
}

}  // namespace

void bindSystemCommands(CommandTable& table) {
  table[4] = &setTitle;
  table[5] = &setSaveSlotCount;
  table[6] = &setPersistentRange;
  table[7] = &setTitleScenario;
  table[9] = &setInfoText;
  table[46] = &setScreenSizeCommand;
  table[47] = &showMainWindowCommand;
  table[57] = &quit;
  table[58] = &returnToTitle;
  table[68] = &setDisplayMode;
  table[80] = &setMakerPage;
}

}  // namespace morvanta
