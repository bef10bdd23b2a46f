#pragma once
// The name-input dialogs: one field (dialog 105) or a name in two parts (dialog 116), each
// field filled from and, once the player confirms, written back to a string variable.

#include <string>
#include <vector>

#include "engine/dialogs/engine_dialog.h"

namespace morvanta {

struct Engine;

// One edit field: the string variable it edits and the most bytes it takes.
struct NameField {
  int strVar = 0;
  int maxLength = 0;
};

class NameInputDialog : public EngineDialog {
 public:
  static constexpr int kSingleField = 1013;
  static constexpr int kFirstPartField = 1030;
  static constexpr int kSecondPartField = 1031;

  // One field makes dialog 105, two make dialog 116.
  NameInputDialog(Engine& engine, std::vector<NameField> fields);

  std::string caption() const override;
  Size size() const override;
  std::vector<DialogControl> controls() const override;

  void select(int, int) override {}
  void press(int controlId) override;
  void editText(int controlId, const std::string& text) override;
  bool finished() const override { return finished_; }
  void abandon() override { finished_ = true; }

  bool confirmed() const { return confirmed_; }

 private:
  bool twoParts() const { return fields_.size() == 2; }
  int fieldId(std::size_t k) const;
  std::string question() const;
  void confirm();

  Engine& engine_;
  std::vector<NameField> fields_;
  std::vector<std::string> texts_;  // CP932, one per field
  bool okEnabled_ = true;           // until the first change, whatever the fields hold
  bool finished_ = false;
  bool confirmed_ = false;
};

// Dialog 105 for one string variable, dialog 116 for two; true when the player confirmed
// and the variables were written.
bool openNameInputDialog(Engine& engine, std::vector<NameField> fields);

}  // namespace morvanta
