#pragma once
// The dialog that lets the player pick the CD-ROM drive holding the game disc.

#include <string>
#include <vector>

#include "engine/dialogs/engine_dialog.h"

namespace morvanta {

struct Engine;

// Whether the volume in `drive` carries the disc's label (compared without regard to case).
bool driveHoldsDisc(const Engine& engine, char drive);

class CdDriveDialog : public EngineDialog {
 public:
  static constexpr int kTitleLabel = 1002;
  static constexpr int kPromptLabel = 1011;
  static constexpr int kDriveList = 1001;

  explicit CdDriveDialog(Engine& engine);

  std::string caption() const override;
  Size size() const override { return {175, 73}; }
  std::vector<DialogControl> controls() const override;

  void select(int controlId, int index) override;
  void press(int controlId) override;
  bool finished() const override { return finished_; }
  void abandon() override { finished_ = true; }

  // True when the player picked a drive that holds the disc; that drive is now the disc's.
  bool accepted() const { return accepted_; }

 private:
  void confirmChoice();
  void confirmCancel();

  Engine& engine_;
  std::vector<char> drives_;  // CD-ROM drive letters, A to Z
  int selected_ = 0;
  bool finished_ = false;
  bool accepted_ = false;
};

}  // namespace morvanta
