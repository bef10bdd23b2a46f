/*
 * Makes sure the game disc is present before data is read from it. One path offers the drive
 * dialog, and the other keeps asking the player to insert the disc. Both end with a quiet close of
 * the game when the player gives up.
 */
#include "engine/data/disc_check.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/ascii_case.h"
#include "common/cp932.h"
#include "engine/dialogs/drive_dialog.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

MessageAnswer ask(Engine& engine, const std::string& caption, const std::string& text,
                  MessageButtons buttons, MessageAnswer defaultAnswer) {
  MessageBoxRequest box{caption, text,          MessageIcon::Question,
                        buttons, defaultAnswer, engine.platform.mainWindow().exists()};
  return engine.platform.messageBoxes().show(box);
}

}  // namespace

bool checkDisc(Engine& engine) {
  if (driveHoldsDisc(engine, engine.location.discDrive)) return true;
  CdDriveDialog dialog(engine);
  engine.platform.dialogs().runModal(dialog);
  return dialog.accepted();
}

bool promptForDisc(Engine& engine) {
  const std::string insert = cp932Text("『") + engine.caption + cp932Text("』の\nCD-ROMを ") +
                             std::string(1, engine.location.discDrive) +
                             cp932Text(": ドライブにセットしてください。");
  const std::string giveUp = cp932Text(
      "CD-"
      "ROMのセットをキャンセルしてもよろしいですか？\n\nこのままキャンセルを行うと、ゲームの続行が"
      "不可能になります。\n\nゲームを続行する場合は「いいえ」を(推奨)、\nゲームを中止する場合は"
      "「はい」をクリックして下さい。");
  const std::string quotedCaption = cp932Text("『") + engine.caption + cp932Text("』");
  while (!driveHoldsDisc(engine, engine.location.discDrive)) {
    // Any answer but Cancel, including the default OK, loops back to check the drive again.
    if (ask(engine, engine.caption, insert, MessageButtons::OkCancel, MessageAnswer::Ok) !=
        MessageAnswer::Cancel) {
      continue;
    }
    // Cancel only ends the wait when the player confirms it with Yes; No, the default, returns to
    // the request to insert the disc.
    if (ask(engine, quotedCaption, giveUp, MessageButtons::YesNo, MessageAnswer::No) ==
        MessageAnswer::Yes) {
      return false;
    }
  }
  return true;
}

void abandonForMissingDisc(Engine& engine) {
  // Set before the close is posted, so the missing-name diagnostics for sounds that follow stay
  // silent.
  engine.quietClose = true;
  engine.platform.events().post({.type = EventType::Close});
}

}  // namespace morvanta
