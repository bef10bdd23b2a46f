#include "engine/shell/main_window.h"

#include <string>

#include "common/cp932.h"
#include "common/profile.h"
#include "engine/save/system_save.h"
#include "engine/shell/engine.h"
#include "engine/shell/error_report.h"
#include "engine/shell/input.h"

namespace morvanta {
namespace {

constexpr const char* kUserSetting = "UserSetting";

Point centred(Size display, Size window) {
  return {(display.width - window.width) / 2, (display.height - window.height) / 2};
}

bool whollyOnDisplay(Point p, Size window, Size display) {
  return p.x >= 0 && p.y >= 0 && p.x + window.width <= display.width &&
         p.y + window.height <= display.height;
}

// What lives as long as the window goes with it; then the loop may end. The screen
// surfaces stay with the engine record so that the last picture can still be captured.
void destroyMainWindow(Engine& engine) {
  engine.platform.mainWindow().destroy();
  engine.scenario.code.clear();
  engine.scenario.code.shrink_to_fit();
  engine.readFlags.clear();
  engine.platform.events().post({.type = EventType::Quit});
}

}  // namespace

bool createMainWindow(Engine& engine) {
  MainWindow& window = engine.platform.mainWindow();
  if (!window.create(engine.screenSize, engine.caption)) {
    reportError(engine, 4);
    return false;
  }
  engine.screen.create(engine.screenSize.width, engine.screenSize.height);
  engine.background.create(engine.screenSize.width, engine.screenSize.height);
  engine.crt.seed(engine.platform.clock().milliseconds());
  engine.screen.fill(0);
  engine.background.fill(0);
  engine.backgroundName = "b";
  return true;
}

void showMainWindow(Engine& engine) {
  MainWindow& window = engine.platform.mainWindow();
  const Size display = window.displaySize();
  const Size outer = window.outerSize();
  const Point middle = centred(display, outer);
  Point place{readProfileInt(engine.environmentFile, kUserSetting, "X", middle.x),
              readProfileInt(engine.environmentFile, kUserSetting, "Y", middle.y)};
  if (!whollyOnDisplay(place, outer, display)) place = middle;
  window.move(place);
  window.show();
  presentScreen(engine);
}

void presentScreen(Engine& engine) {
  MainWindow& window = engine.platform.mainWindow();
  if (!window.exists()) return;
  const Surface& screen = engine.screen;
  window.present(screen.view(), {0, 0, screen.width(), screen.height()});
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
    writeProfileString(engine.environmentFile, kUserSetting, "X", std::to_string(at.x));
    writeProfileString(engine.environmentFile, kUserSetting, "Y", std::to_string(at.y));
    persistReadFlags(engine);
  }
  destroyMainWindow(engine);
}

void dispatchEvent(Engine& engine, const Event& event) {
  switch (event.type) {
    case EventType::Close:
      closeMainWindow(engine);
      break;
    case EventType::Activate:
      if (!event.active) engine.keys.clear();
      break;
    case EventType::Paint:
      presentScreen(engine);
      break;
    case EventType::Command:
    case EventType::Quit:
      break;
    default:
      handleInputEvent(engine, event);
      break;
  }
}

}  // namespace morvanta
