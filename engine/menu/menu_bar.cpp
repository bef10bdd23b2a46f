#include "engine/menu/menu_bar.h"

#include "engine/state/engine.h"

namespace morvanta {

bool buildMenuBar(Engine& engine) {
  if (!engine.menu.build()) return false;
  refreshMenuBars(engine);
  return true;
}

void destroyMenuBar(Engine& engine) {
  engine.menu.destroy();
  refreshMenuBars(engine);
}

void refreshMenuBars(Engine& engine) {
  MenuTree tree = engine.menu.tree();
  // The engine's own menu comes after the game's, where no row of the game's table can be
  // placed and no scenario command can reach it.
  if (!tree.empty())
    tree.insert(tree.end(), engine.comforts.menu.begin(), engine.comforts.menu.end());
  if (engine.platform.mainWindow().exists()) engine.platform.mainWindow().setMenu(tree);
  if (engine.platform.menuWindow().exists()) engine.platform.menuWindow().setMenu(tree);
}

void setRadioMark(Engine& engine, MenuCommandId id) {
  engine.menu.setRadioMark(id);
  refreshMenuBars(engine);
}

void setCheckMark(Engine& engine, MenuCommandId id, bool on) {
  engine.menu.setCheckMark(id, on);
  refreshMenuBars(engine);
}

void setMenuRowVisibility(Engine& engine, MenuRowIndex row, int mode) {
  engine.menu.setRowVisibility(row, mode);
  refreshMenuBars(engine);
}

void setMenuRowText(Engine& engine, MenuRowIndex row, std::string_view cp932) {
  engine.menu.setRowText(row, cp932);
  refreshMenuBars(engine);
}

}  // namespace morvanta
