/*
 * Declares message boxes that keep a reference to the main window, so that each box can be
 * parented on its widget.
 */
#pragma once

#include "platform/message_box.h"

class QWidget;

namespace morvanta {

class QtMainWindow;

class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(const QtMainWindow& window) : window_(window) {}
  MessageAnswer show(const MessageBoxRequest& request) override;

 private:
  QWidget* owner(const MessageBoxRequest& request) const;

  const QtMainWindow& window_;
};

}  // namespace morvanta
