#include "engine/shell/main_window.h"

#include <string>

#include "common/cp932.h"
#include "engine/menu/menu_bar.h"
#include "engine/movie/movie_control.h"
#include "engine/saves/system_save.h"
#include "engine/screen/display_mode.h"
#include "engine/screen/screen_present.h"
#include "engine/settings/remembered_settings.h"
#include "engine/settings/user_settings.h"
#include "engine/shell/input.h"
#include "engine/shell/menu_commands.h"
#include "engine/sound/sound_devices.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"

namespace morvanta {

// What lives as long as the window goes with it; then the loop may end. The screen
// surfaces stay with the engine record so that the last picture can still be captured.
void destroyMainWindow(Engine& engine) {
  destroyMenuBar(engine);
  engine.platform.menuWindow().destroy();
  engine.platform.mainWindow().destroy();
  engine.text.clearChoices();
  engine.scenario.code.clear();
  engine.scenario.code.shrink_to_fit();
  releaseAudioDevices(engine);
  engine.text.file.reset();
  engine.readFlags.clear();
  engine.text.window.reset();
  engine.platform.events().post({.type = EventType::Quit});
}

bool createMainWindow(Engine& engine) {
  MainWindow& window = engine.platform.mainWindow();
  if (!window.create(engine.screenSize, engine.caption)) {
    reportError(engine, ErrorCode::WindowCreationFailed);
    return false;
  }
  // Making the screen's blit context seeds the generator with the clock.
  engine.display.emplace(engine.crt, engine.platform.clock().milliseconds(),
                         engine.screenSize.width, engine.screenSize.height);
  engine.stage.backgroundName = "b";
  if (!buildMenuBar(engine)) {
    window.destroy();
    reportError(engine, ErrorCode::MenuCreationFailed);
    return false;
  }
  MenuWindow& menu = engine.platform.menuWindow();
  if (!menu.create(engine.screenSize.width, engine.caption)) {
    reportError(engine, ErrorCode::WindowCreationFailed);
    return false;
  }
  // The strip carries the same bar as the window.
  refreshMenuBars(engine);
  return true;
}

void closeMainWindow(Engine& engine) {
  MainWindow& window = engine.platform.mainWindow();
  if (!window.exists()) return;
  if (!engine.quietClose) {
    const std::string question =
        cp932Text("『") + engine.caption + cp932Text("』を終了してよろしいですか？");
    MessageBoxRequest box{engine.caption,        question,           MessageIcon::Question,
                          MessageButtons::YesNo, MessageAnswer::Yes, true};
    if (engine.platform.messageBoxes().show(box) != MessageAnswer::Yes) return;
    const Point at = window.position();
    writeUserSetting(engine, "X", at.x);
    writeUserSetting(engine, "Y", at.y);
    // Radio choices come back as posted commands, which the window's end drops: only the
    // switches reach the environment file now.
    restoreRememberedSettings(engine);
    persistReadFlags(engine);
  }
  closeMovie(engine);
  destroyMainWindow(engine);
}

void dispatchEvent(Engine& engine, const Event& event) {
  switch (event.type) {
    case EventType::Close:
      closeMainWindow(engine);
      break;
    case EventType::Activate:
      if (!event.active) {
        engine.keys.clear();
        engine.keyRepeat.stop();
      }
      break;
    case EventType::Paint:
      presentScreen(engine);
      break;
    case EventType::Command:
      handleMenuCommand(engine, MenuCommandId{event.id});
      break;
    // The desktop's display keys act as the menu's display rows, so that the choice is
    // marked and written as the menu's would be.
    case EventType::WindowModeRequest:
      handleMenuCommand(engine, menu_command::kWindowMode);
      break;
    case EventType::FullScreenRequest:
      handleMenuCommand(engine, menu_command::kFullScreen);
      break;
    case EventType::MouseMove:
      revealMenuWindow(engine, event.y);
      break;
    case EventType::Quit:
      break;
    default:
      handleInputEvent(engine, event);
      break;
  }
}

}  // namespace morvanta
