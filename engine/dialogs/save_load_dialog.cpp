/*
 * Lists one entry per save slot, read once from the SaveSlots view at construction, and keeps the
 * selected index, the comment text and whether the action button is enabled. Selecting a slot
 * updates those, and the action button or control saves into or loads from the selected slot. Each
 * save attempt rewrites that slot's entry from a fresh description. A failed save or load shows a
 * warning box and leaves the dialog open.
 */
#include "engine/dialogs/save_load_dialog.h"

#include <algorithm>

#include "common/cp932.h"
#include "engine/state/engine.h"
#include "formats/game_save_format.h"

namespace morvanta {
namespace {

// The scenario sets the slot count; a damaged one must not keep the dialog describing
// slots for ever.
constexpr int kMostSlots = 9999;

}  // namespace

SaveLoadDialog::SaveLoadDialog(Engine& engine, SaveLoadMode mode, SaveSlots& slots)
    : engine_(engine), mode_(mode), slots_(slots) {
  // Entry k is slot k + 1, so a count of zero or less gives an empty list and a count of 20000
  // gives 9999 entries.
  const int count = std::min(engine.saveSlotCount, kMostSlots);
  for (int slot = 1; slot <= count; ++slot) {
    entries_.push_back(slots.describe(slot).text);
  }
}

std::string SaveLoadDialog::caption() const {
  return cp932Text(mode_ == SaveLoadMode::Load ? "ロード" : "セーブ");
}

std::vector<DialogControl> SaveLoadDialog::controls() const {
  const bool loading = mode_ == SaveLoadMode::Load;
  DialogControl comment{kCommentField, ControlKind::Edit, {33, 7, 164, 21}, comment_, {}};
  comment.maxBytes = int(kSaveCommentSize);
  // Loading only shows the chosen slot's text, so the field cannot be typed into and the list
  // takes the focus instead.
  comment.readOnly = loading;
  comment.focused = !loading;
  DialogControl list{kSlotList, ControlKind::ListBox, {7, 26, 164, 127}, {}, entries_, selected_};
  list.focused = loading;
  return {
      {kCommentLabel, ControlKind::Label, {7, 9, 33, 17}, cp932Text("コメント："), {}},
      comment,
      list,
      {kActionButton, ControlKind::Button, {32, 136, 82, 150}, caption(), {}, -1, actionEnabled_},
      {kCloseButton, ControlKind::Button, {88, 136, 138, 150}, cp932Text("閉じる"), {}},
  };
}

void SaveLoadDialog::select(int controlId, int index) {
  if (controlId != kSlotList || index < 0 || index >= int(entries_.size())) return;
  selected_ = index;
  // Any slot in range can be saved into, empty or not, while only a slot with data can be loaded.
  if (mode_ == SaveLoadMode::Save) {
    actionEnabled_ = true;
    return;
  }
  const SlotDescription slot = slots_.describe(index + 1);
  actionEnabled_ = slot.hasData;
  comment_ = slot.text;
}

void SaveLoadDialog::press(int controlId) {
  if (controlId == kActionButton || controlId == kActionControl) act();
  if (controlId == kCloseButton) finished_ = true;
}

void SaveLoadDialog::editText(int controlId, const std::string& text) {
  if (mode_ == SaveLoadMode::Load) return;
  if (controlId == kCommentField || controlId == kCommentControl) {
    // Longer text is cut to the save format's comment size in bytes.
    comment_ = cutToBytes(text, kSaveCommentSize);
  }
}

void SaveLoadDialog::act() {
  // A disabled button cannot be pressed, whoever tries.
  if (!actionEnabled_ || selected_ < 0) return;
  if (mode_ == SaveLoadMode::Save) {
    saveIntoSelected();
  } else {
    loadSelected();
  }
}

void SaveLoadDialog::saveIntoSelected() {
  if (!slots_.save(selected_ + 1, comment_)) warn("セーブデータの書き込みに失敗しました。");
  // A failed save has kept the slot's earlier save, which the entry then shows again.
  entries_[std::size_t(selected_)] = slots_.describe(selected_ + 1).text;
}

void SaveLoadDialog::loadSelected() {
  if (slots_.load(selected_ + 1)) {
    // Only a successful load ends the dialog; after a failure the same slot stays selected.
    loaded_ = finished_ = true;
    return;
  }
  warn("セーブデータの読み込みに失敗しました。");
}

void SaveLoadDialog::warn(const char* utf8Text) {
  engine_.platform.messageBoxes().show({engine_.caption, cp932Text(utf8Text), MessageIcon::Warning,
                                        MessageButtons::Ok, MessageAnswer::Ok, true});
}

}  // namespace morvanta
