/*
 * Copies the screen surface to the main window. presentScreen passes the surface's full rectangle
 * to presentRect, which skips a missing window, a missing display or an empty rectangle.
 */
#include "engine/screen/screen_present.h"

#include "engine/state/engine.h"

namespace morvanta {

void presentScreen(Engine& engine) {
  if (!engine.display) return;
  const Surface& screen = engine.display->screen;
  presentRect(engine, {0, 0, screen.width(), screen.height()});
}

void presentRect(Engine& engine, Rect area) {
  MainWindow& window = engine.platform.mainWindow();
  if (!window.exists() || !engine.display || area.empty()) return;
  window.present(engine.display->screen.view(), area);
}

}  // namespace morvanta
