#pragma once

#include "platform/dialog.h"

namespace morvanta {

class QtMainWindow;

// Modal dialogs over the main window (or on the desktop while it does not exist).
class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(const QtMainWindow& window) : window_(window) {}
  void runModal(DialogModel& model) override;

 private:
  const QtMainWindow& window_;
};

}  // namespace morvanta
