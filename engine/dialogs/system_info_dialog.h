#pragma once
// The version information dialog: the game's title and notice, the engine's and the
// scenario format's versions, and the player's machine, with a button that copies the
// same facts as labelled text for user support. Only OK closes it.

#include <string>
#include <vector>

#include "engine/dialogs/engine_dialog.h"

namespace morvanta {

struct Engine;

// What the dialog shows about the machine, as CP932 lines.
struct SystemFacts {
  std::string operatingSystem;
  std::string processor;
  std::string memory;
  std::vector<std::string> drives;
  std::string windowsFolder;
  std::string bootFolder;
};

// The facts of the machine the engine runs on (its game folder as the boot folder).
SystemFacts gatherSystemFacts(const Engine& engine);

class SystemInfoDialog : public EngineDialog {
 public:
  static constexpr int kGameIcon = 1004;
  static constexpr int kTitle = 1020;
  static constexpr int kInfoText = 1021;
  static constexpr int kEngineIcon = 1029;
  static constexpr int kEngineVersion = 1022;
  static constexpr int kLegalNotice = 1023;
  static constexpr int kObjectVersion = 1028;
  static constexpr int kOperatingSystem = 1008;
  static constexpr int kProcessor = 1009;
  static constexpr int kMemory = 1018;
  static constexpr int kDriveList = 1007;
  static constexpr int kWindowsFolder = 1025;
  static constexpr int kBootFolder = 1019;
  static constexpr int kCopyButton = 1065;

  explicit SystemInfoDialog(Engine& engine);
  SystemInfoDialog(Engine& engine, SystemFacts facts);

  std::string caption() const override;
  Size size() const override { return {255, 281}; }
  std::vector<DialogControl> controls() const override;

  void select(int, int) override {}
  // OK ends the dialog, the copy button copies; Esc and everything else do nothing.
  void press(int controlId) override;
  bool finished() const override { return finished_; }
  void abandon() override { finished_ = true; }

  // The labelled text the copy button puts on the clipboard, CRLF after every line.
  std::string clipboardText() const;

 private:
  std::string text(int controlId) const;
  void copyToClipboard();

  Engine& engine_;
  SystemFacts facts_;
  bool finished_ = false;
};

}  // namespace morvanta
