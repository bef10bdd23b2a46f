#pragma once
// Modal dialogs. What a dialog shows and what its buttons do lives in a plain model class
// in the engine; a backend only draws the controls the model lists and forwards the
// player's actions to it. The headless backend plays the actions from a script.

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace morvanta {

// Control identifiers with a fixed meaning in every dialog.
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;  // also the Esc key and the close box
// The dialog's own main action (such as "save here") and its free-text field, whatever
// their resource identifiers; the model maps them.
constexpr int kActionControl = -1;
constexpr int kCommentControl = -2;
// The button that closes the dialog ("閉じる" where it has one); Cancel by default.
constexpr int kCloseControl = -3;

enum class ControlKind {
  Label,
  DropDownList,
  Button,
  DefaultButton,
  ListBox,
  Edit,
  Slider,
  GroupBox,      // a frame with its text in the top edge
  CentredLabel,  // a static text centred in its rectangle
  RightLabel,    // static text aligned to the right of its rectangle
  ReadOnlyEdit,  // text the player can select and copy but not change
  Icon,          // text: the bytes of an icon file; empty: the program's own icon
  Line,          // a horizontal etched line
};

struct DialogControl {
  int id = 0;
  ControlKind kind = ControlKind::Label;
  Rect bounds;                     // dialog units, as the resource gives them
  std::string text;                // CP932: label or button text, edit contents
  std::vector<std::string> items;  // CP932: lists
  int selected = -1;               // lists: selected item; sliders: position
  bool enabled = true;
  int maxBytes = 0;       // edits: the most CP932 bytes the field takes; 0 no limit
  bool readOnly = false;  // edits
  bool focused = false;   // the control that has the keyboard focus when the dialog opens
};

class DialogModel {
 public:
  virtual ~DialogModel() = default;
  virtual std::string caption() const = 0;   // CP932
  virtual Size size() const = 0;             // dialog units
  virtual std::string fontFace() const = 0;  // CP932
  virtual int fontPoints() const = 0;
  // The controls as they stand now; the backend redraws after every action.
  virtual std::vector<DialogControl> controls() const = 0;

  // The player's actions.
  virtual void select(int controlId, int index) = 0;
  virtual void press(int controlId) = 0;  // a button; 1 is OK, 2 is Cancel (also Esc)
  virtual void editText(int controlId, const std::string& text) { (void)controlId, (void)text; }
  virtual void slide(int controlId, int position) { (void)controlId, (void)position; }
  // What kCloseControl stands for.
  virtual int closeButton() const { return kCancelButton; }

  virtual bool finished() const = 0;
  // Ends the dialog as if the player gave up; used when nobody is there to answer.
  virtual void abandon() = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows the dialog over the main window and returns when the model has finished.
  virtual void runModal(DialogModel& model) = 0;
};

}  // namespace morvanta
