#pragma once

#include <string>

namespace morvanta {

enum class MessageIcon { Warning, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  std::string caption;  // CP932
  std::string text;     // CP932
  MessageIcon icon = MessageIcon::Warning;
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer defaultAnswer = MessageAnswer::Ok;
  bool ownedByMainWindow = false;  // false: a box on the desktop, before the window exists
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a modal box and returns the player's answer.
  virtual MessageAnswer show(const MessageBoxRequest& request) = 0;
};

}  // namespace morvanta
