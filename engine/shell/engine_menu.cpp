/*
 * Builds the engine's own popup menu from the comfort state and carries out its commands.
 * refreshEngineMenu rebuilds the whole entry tree from engine.comforts each time and hands it to
 * the bars, so the check marks follow the state rather than the clicks. handleEngineMenuCommand
 * acts on one identifier in the comfort range and then rebuilds. Captions are written here in
 * UTF-8 and converted to CP932 row by row.
 */
#include "engine/shell/engine_menu.h"

#include <string_view>

#include "common/cp932.h"
#include "engine/menu/menu_bar.h"
#include "engine/shell/auto_mode.h"
#include "engine/shell/history_view.h"
#include "engine/shell/screenshot.h"
#include "engine/shell/skip_toggle.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

using namespace comfort_command;

// One command row: the identifier goes in as its raw number and the caption is converted from
// UTF-8 to CP932.
MenuEntry row(MenuCommandId id, std::string_view utf8, bool checked = false) {
  MenuEntry entry;
  entry.id = id.value;
  entry.caption = cp932Text(utf8);
  entry.checked = checked;
  return entry;
}

MenuEntry separator() {
  MenuEntry entry;
  entry.separator = true;
  return entry;
}

// The three radio rows take identifiers kAutoSlow, +1 and +2 in AutoSpeed's order. The row whose
// index equals the current speed is checked, so AutoSpeed(1) checks the row numbered 0x7F04.
MenuEntry speedMenu(AutoSpeed current) {
  MenuEntry menu = row(kAutoSpeedMenu, "オートの速さ(&P)");
  menu.popup = true;
  constexpr std::string_view kNames[] = {"遅い(&S)", "普通(&N)", "速い(&F)"};
  for (int i = 0; i < 3; ++i) {
    MenuEntry speed = row(MenuCommandId{kAutoSlow.value + i}, kNames[i], int(current) == i);
    speed.radio = true;
    menu.children.push_back(speed);
  }
  return menu;
}

// The page a player without the manual needs: every key, the mouse and a controller.
constexpr std::string_view kControlsText =
    "キーボード\n"
    "  Enter / Space / クリック：メッセージを進める、選択肢を選ぶ\n"
    "  Ctrl（押している間）：既読のメッセージを飛ばす\n"
    "  PageUp / ホイール上：メッセージ履歴\n"
    "  ↑ / ↓ / Tab：選択肢を選ぶ\n"
    "  Esc / 右クリック：メッセージウィンドウを隠す\n"
    "  A：オートモード    S：次の選択肢までスキップ\n"
    "  F12：スクリーンショット\n"
    "\n"
    "マウス\n"
    "  左クリック：進める、選ぶ    右クリック：ウィンドウを隠す\n"
    "  画面の上端（全画面のとき）：メニューバー\n"
    "\n"
    "コントローラー\n"
    "  A：進める、選ぶ    B：ウィンドウを隠す    十字キー：選択肢を選ぶ\n"
    "  肩のボタン：スキップ、オートモード    Start：メニューバー\n"
    "\n"
    "オートモードとスキップは、クリックかキーで止まります。";

// An information box titled with the engine's caption, holding the controls text and a single OK
// button.
void showControls(Engine& engine) {
  engine.platform.messageBoxes().show({engine.caption, cp932Text(kControlsText),
                                       MessageIcon::Information, MessageButtons::Ok,
                                       MessageAnswer::Ok, true});
}

}  // namespace

void refreshEngineMenu(Engine& engine) {
  const ComfortState& comforts = engine.comforts;
  MenuEntry menu = row(kMenu, "便利機能(&U)");
  menu.popup = true;
  menu.children = {row(kHistory, "メッセージ履歴(&H)"),
                   separator(),
                   row(kAuto, "オートモード(&A)", comforts.autoOn),
                   speedMenu(comforts.autoSpeed),
                   row(kSkip, "次の選択肢までスキップ(&S)", comforts.skipOn),
                   separator(),
                   row(kScreenshot, "スクリーンショット(&C)"),
                   separator(),
                   row(kControls, "操作(&K)...")};
  // The bar takes a list of menus; the engine's is the only one held here, and each refresh
  // replaces it whole.
  engine.comforts.menu = {menu};
  refreshMenuBars(engine);
}

bool handleEngineMenuCommand(Engine& engine, MenuCommandId id) {
  // Identifiers outside kFirst..kLast are the game's and come back unhandled. One inside the range
  // with no branch below, such as the bar menu's or the speed popup's own, still counts as handled
  // and only refreshes.
  if (id < kFirst || id > kLast) return false;
  ComfortState& comforts = engine.comforts;
  if (id == kAuto) {
    setAutoMode(engine, !comforts.autoOn);
  } else if (id >= kAutoSlow && id <= kAutoFast) {
    // The speed rows map back by offset: 0x7F05 − 0x7F03 gives AutoSpeed(2), the fast speed.
    setAutoSpeed(engine, AutoSpeed(id.value - kAutoSlow.value));
  } else if (id == kSkip) {
    setSkipToggle(engine, !comforts.skipOn);
  } else if (id == kScreenshot) {
    takeScreenshot(engine);
  } else if (id == kControls) {
    showControls(engine);
  } else if (id == kHistory) {
    // Outside a wait, or before the first page, there is nothing to look back on.
    openHistory(engine);
  }
  // A desktop menu marks a row as soon as it is clicked; the comforts' marks stand.
  refreshEngineMenu(engine);
  return true;
}

}  // namespace morvanta
