/*
 * Implements the CD-ROM drive dialog, which lists the CD-ROM drives. OK succeeds only when the
 * selected drive's volume label matches the disc's, and that drive then becomes the engine's disc
 * drive. Cancel asks for confirmation before it closes the dialog without acceptance.
 */
#include "engine/dialogs/drive_dialog.h"

#include "common/ascii_case.h"
#include "common/cp932.h"
#include "engine/state/engine.h"

namespace morvanta {

bool driveHoldsDisc(const Engine& engine, char drive) {
  // A drive with no readable label never holds the disc.
  const auto label = engine.drives.volumeLabel(drive);
  return label && equalIgnoringAsciiCase(*label, engine.location.discLabel);
}

namespace {

std::string root(char letter) {
  // The letter 'E' gives "E:\".
  return std::string(1, letter) + ":\\";
}

}  // namespace

CdDriveDialog::CdDriveDialog(Engine& engine) : engine_(engine) {
  // Drives keep the order in which letters() returns them, which fixes the order of the list and
  // what selected_ indexes.
  for (char letter : engine.drives.letters()) {
    if (engine.drives.type(letter) == DriveType::CdRom) drives_.push_back(letter);
  }
}

std::string CdDriveDialog::caption() const {
  return cp932Text("CD-ROMドライブ参照");
}

std::vector<DialogControl> CdDriveDialog::controls() const {
  std::vector<std::string> roots;
  for (char letter : drives_) roots.push_back(root(letter));
  const std::string title = cp932Text("『") + engine_.caption + cp932Text("』");
  // With no CD-ROM drives the list shows no selection; otherwise it shows the current selection
  // index.
  return {
      {kTitleLabel, ControlKind::Label, {7, 7, 168, 17}, title, {}, -1, true},
      {kPromptLabel,
       ControlKind::Label,
       {7, 19, 168, 29},
       cp932Text("のCD-ROMが挿入されているドライブを選択して下さい。"),
       {},
       -1,
       true},
      {kDriveList,
       ControlKind::DropDownList,
       {7, 33, 168, 45},
       {},
       roots,
       drives_.empty() ? -1 : selected_,
       true},
      {kOkButton, ControlKind::DefaultButton, {40, 52, 90, 66}, "&OK", {}, -1, true},
      {kCancelButton, ControlKind::Button, {96, 52, 146, 66}, cp932Text("ｷｬﾝｾﾙ(&C)"), {}, -1, true},
  };
}

void CdDriveDialog::select(int controlId, int index) {
  // Indexes outside the drive list are ignored, so selected_ always indexes drives_ when it is
  // non-empty.
  if (controlId == kDriveList && index >= 0 && index < int(drives_.size())) selected_ = index;
}

void CdDriveDialog::press(int controlId) {
  if (controlId == kOkButton) confirmChoice();
  if (controlId == kCancelButton) confirmCancel();
}

void CdDriveDialog::confirmChoice() {
  // An empty list or a drive without the disc shows an information box and leaves the dialog open
  // for another try.
  if (!drives_.empty() && driveHoldsDisc(engine_, drives_[std::size_t(selected_)])) {
    engine_.location.discDrive = drives_[std::size_t(selected_)];
    accepted_ = finished_ = true;
    return;
  }
  engine_.platform.messageBoxes().show(
      {cp932Text("『") + engine_.caption + cp932Text("』"),
       cp932Text("選択されたCD-ROMドライブに指定のCD-ROMが挿入されていません。"),
       MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, true});
}

void CdDriveDialog::confirmCancel() {
  const MessageAnswer answer = engine_.platform.messageBoxes().show(
      {cp932Text("『") + engine_.caption + cp932Text("』"),
       cp932Text(
           "CD-ROMドライブの選択をキャンセルしてもよろしいですか？\n\nこのままキャンセルすると、"
           "ゲームの続行が不可能になります。\n\nゲームを続行する場合は「いいえ」を(推奨)、\n"
           "ゲームを中止する場合は「はい」をクリックして下さい。"),
       MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No, true});
  // Only Yes closes the dialog, with accepted_ left false; No, the default, keeps it open.
  if (answer == MessageAnswer::Yes) finished_ = true;
}

}  // namespace morvanta
