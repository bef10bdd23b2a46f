/*
 * Runs the name entry dialog, with one or two edit fields that are each preloaded from a string
 * variable and saved back to it. Each text is kept cut to its field's byte limit, and OK is
 * enabled only while no field is empty. Pressing OK asks the player to confirm the name before the
 * variables are written.
 */
#include "engine/dialogs/name_input_dialog.h"

#include <algorithm>

#include "common/cp932.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// The string variables hold at most 255 bytes and their terminator.
constexpr int kLongestName = int(kStrVarSize) - 1;

std::size_t limitOf(const NameField& field) {
  // Limits above the string variable size or below zero are clamped: 300 becomes 255, and -5
  // becomes 0.
  return std::size_t(std::clamp(field.maxLength, 0, kLongestName));
}

}  // namespace

NameInputDialog::NameInputDialog(Engine& engine, std::vector<NameField> fields)
    : engine_(engine), fields_(std::move(fields)) {
  for (const NameField& field : fields_) {
    // Preloaded text is cut to the same limit that the edit control is given.
    texts_.push_back(cutToBytes(engine.vars.strAt(field.strVar), limitOf(field)));
  }
}

std::string NameInputDialog::caption() const {
  return cp932Text("名前入力");
}

Size NameInputDialog::size() const {
  return twoParts() ? Size{170, 79} : Size{158, 79};
}

int NameInputDialog::fieldId(std::size_t k) const {
  // One field uses the single-field id, while two fields get the first-part and second-part ids by
  // position.
  if (!twoParts()) return kSingleField;
  return k == 0 ? kFirstPartField : kSecondPartField;
}

std::vector<DialogControl> NameInputDialog::controls() const {
  const int buttonsLeft = twoParts() ? 27 : 21;
  std::vector<DialogControl> out = {
      {kOkButton,
       ControlKind::DefaultButton,
       {buttonsLeft, 58, buttonsLeft + 50, 72},
       "&OK",
       {},
       -1,
       okEnabled_},
      {kCancelButton,
       ControlKind::Button,
       {buttonsLeft + 66, 58, buttonsLeft + 116, 72},
       cp932Text("ｷｬﾝｾﾙ(&C)"),
       {}},
      {-1, ControlKind::Label, {16, 16, 84, 24}, cp932Text("名前を入力して下さい。"), {}},
  };
  const Rect single{14, 29, 143, 43};
  const Rect parts[] = {{16, 31, 79, 45}, {89, 31, 152, 45}};
  // The first field takes focus. With two parts the fields sit side by side in the two rectangles;
  // otherwise the field uses the single wide one.
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    DialogControl field{
        fieldId(k), ControlKind::Edit, twoParts() ? parts[k] : single, texts_[k], {}};
    field.maxBytes = int(limitOf(fields_[k]));
    field.focused = k == 0;
    out.push_back(field);
  }
  return out;
}

void NameInputDialog::press(int controlId) {
  if (controlId == kOkButton && okEnabled_) confirm();
  if (controlId == kCancelButton) finished_ = true;
}

void NameInputDialog::editText(int controlId, const std::string& text) {
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    if (fieldId(k) == controlId) texts_[k] = cutToBytes(text, limitOf(fields_[k]));
  }
  // Recomputed after every edit, so clearing any field disables OK until it is filled again.
  okEnabled_ = std::ranges::none_of(texts_, [](const std::string& t) { return t.empty(); });
}

std::string NameInputDialog::question() const {
  // Two parts are joined by a single space only for the question; each variable still gets its own
  // part.
  const std::string name = twoParts() ? texts_[0] + " " + texts_[1] : texts_[0];
  return name + cp932Text("\n\nでよろしいですか？");
}

void NameInputDialog::confirm() {
  const MessageAnswer answer =
      engine_.platform.messageBoxes().show({engine_.caption, question(), MessageIcon::Question,
                                            MessageButtons::YesNo, MessageAnswer::Yes, true});
  if (answer != MessageAnswer::Yes) return;  // No: the player goes on editing
  // The variables are written only after Yes, so Cancel or No leaves them as they were.
  for (std::size_t k = 0; k < fields_.size(); ++k)
    engine_.vars.setStr(fields_[k].strVar, texts_[k]);
  confirmed_ = finished_ = true;
}

bool openNameInputDialog(Engine& engine, std::vector<NameField> fields) {
  NameInputDialog dialog(engine, std::move(fields));
  engine.platform.dialogs().runModal(dialog);
  // True only when the player confirmed with Yes; Cancel returns false.
  return dialog.confirmed();
}

}  // namespace morvanta
