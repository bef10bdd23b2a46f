#pragma once
// The save/load dialog: the numbered slots with the date, time and comment of each, one
// action button that saves into or loads from the selected slot, and a close button.
// Saving never closes it; a successful load does.

#include <string>
#include <vector>

#include "engine/dialogs/engine_dialog.h"
#include "engine/dialogs/save_slots.h"

namespace morvanta {

struct Engine;

enum class SaveLoadMode { Save = 0, Load = 1 };

class SaveLoadDialog : public EngineDialog {
 public:
  static constexpr int kCommentLabel = 1011;
  static constexpr int kCommentField = 1012;
  static constexpr int kSlotList = 1010;
  static constexpr int kActionButton = 1007;
  static constexpr int kCloseButton = 1008;

  SaveLoadDialog(Engine& engine, SaveLoadMode mode, SaveSlots& slots);

  std::string caption() const override;
  Size size() const override { return {171, 157}; }
  std::vector<DialogControl> controls() const override;

  void select(int controlId, int index) override;
  // Enter (OK) and Escape (Cancel) do nothing: only the two buttons act.
  void press(int controlId) override;
  void editText(int controlId, const std::string& text) override;
  int closeButton() const override { return kCloseButton; }
  bool finished() const override { return finished_; }
  void abandon() override { finished_ = true; }

  // True when the dialog ended with a successful load.
  bool loaded() const { return loaded_; }

 private:
  void act();
  void saveIntoSelected();
  void loadSelected();
  void warn(const char* utf8Text);

  Engine& engine_;
  SaveLoadMode mode_;
  SaveSlots& slots_;
  std::vector<std::string> entries_;  // entry k describes slot k + 1
  int selected_ = -1;
  std::string comment_;  // CP932
  bool actionEnabled_ = false;
  bool finished_ = false;
  bool loaded_ = false;
};

}  // namespace morvanta
