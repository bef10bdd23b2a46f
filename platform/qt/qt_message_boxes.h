#pragma once

#include "platform/message_box.h"

namespace morvanta {

class QtMainWindow;

class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(const QtMainWindow& window) : window_(window) {}
  MessageAnswer show(const MessageBoxRequest& request) override;

 private:
  const QtMainWindow& window_;
};

}  // namespace morvanta
