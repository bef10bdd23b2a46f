#include "engine/screen/display_mode.h"

#include "common/profile.h"
#include "engine/menu/menu_bar.h"
#include "engine/menu/menu_ids.h"
#include "engine/screen/screen_present.h"
#include "engine/settings/user_settings.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

bool fullScreenRowSelected(const Engine& engine) {
  return engine.settings.displayMode == 1;
}

void selectDisplayRow(Engine& engine, bool fullScreen) {
  engine.settings.displayMode = fullScreen ? 1 : 0;
  writeUserSetting(engine, "DisplayMode", engine.settings.displayMode);
  setRadioMark(engine, fullScreen ? menu_command::kFullScreen : menu_command::kWindowMode);
}

Point centred(Size display, Size window) {
  return {(display.width - window.width) / 2, (display.height - window.height) / 2};
}

bool whollyOnDisplay(Point p, Size window, Size display) {
  return p.x >= 0 && p.y >= 0 && p.x + window.width <= display.width &&
         p.y + window.height <= display.height;
}

// The saved window position, or the centre when there is none or it is off the display.
Point savedPlacement(const Engine& engine) {
  const MainWindow& window = engine.platform.mainWindow();
  const Size display = window.displaySize();
  const Size outer = window.outerSize();
  const Point middle = centred(display, outer);
  const Point saved{readProfileInt(engine.environmentFile, "UserSetting", "X", middle.x),
                    readProfileInt(engine.environmentFile, "UserSetting", "Y", middle.y)};
  return whollyOnDisplay(saved, outer, display) ? saved : middle;
}

// After the picture size changed or before the window is shown: a window that already
// fills the screen selects full screen; a window that is partly off the display is centred.
void settlePlacement(Engine& engine) {
  MainWindow& window = engine.platform.mainWindow();
  if (window.fullScreen()) selectDisplayRow(engine, true);
  if (!fullScreenRowSelected(engine) &&
      !whollyOnDisplay(window.position(), window.outerSize(), window.displaySize())) {
    window.move(centred(window.displaySize(), window.outerSize()));
  }
}

}  // namespace

void showMainWindow(Engine& engine) {
  MainWindow& window = engine.platform.mainWindow();
  window.move(savedPlacement(engine));
  settlePlacement(engine);
  window.show();
  presentScreen(engine);
  if (fullScreenRowSelected(engine)) window.setFullScreen(true);
}

void setScreenSize(Engine& engine, int width, int height) {
  // A damaged scenario's size would only give an unusable window.
  if (width <= 0 || height <= 0 || width > Surface::kMaxSide || height > Surface::kMaxSide) return;
  engine.screenSize = {width, height};
  if (engine.display) engine.display->screen.create(width, height);
  MainWindow& window = engine.platform.mainWindow();
  window.setClientSize(engine.screenSize);
  engine.platform.menuWindow().setWidth(width);
  if (!window.visible()) return;
  settlePlacement(engine);
  if (fullScreenRowSelected(engine)) window.setFullScreen(true);
  presentScreen(engine);
}

void switchDisplayMode(Engine& engine, bool fullScreen) {
  if (fullScreenRowSelected(engine) == fullScreen) return;
  MainWindow& window = engine.platform.mainWindow();
  // A hidden window only records the choice; showing it applies the mode.
  if (window.visible()) {
    if (fullScreen) {
      const Point at = window.position();
      writeUserSetting(engine, "X", at.x);
      writeUserSetting(engine, "Y", at.y);
      window.setFullScreen(true);
    } else {
      window.setFullScreen(false);
      window.move(savedPlacement(engine));
      engine.platform.menuWindow().hide();
    }
  }
  selectDisplayRow(engine, fullScreen);
}

void revealMenuWindow(Engine& engine, int y) {
  if (!engine.platform.mainWindow().fullScreen()) return;
  MenuWindow& menu = engine.platform.menuWindow();
  if (menu.visible() && y > menu.height()) {
    menu.hide();
  } else if (!menu.visible() && y <= 0) {
    menu.show();
  }
}

}  // namespace morvanta
