#include "platform/headless/headless_platform.h"

namespace morvanta {

std::optional<Event> HeadlessEventQueue::poll() {
  if (queue_.empty()) return std::nullopt;
  Event event = queue_.front();
  queue_.pop_front();
  return event;
}

bool HeadlessWindow::create(Size client, const std::string& caption) {
  exists_ = true;
  visible_ = false;
  client_ = client;
  caption_ = caption;
  position_ = {0, 0};
  return true;
}

MessageAnswer unattendedAnswer(const MessageBoxRequest& request) {
  switch (request.buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
      return request.defaultAnswer == MessageAnswer::No ? MessageAnswer::No : MessageAnswer::Yes;
  }
  return MessageAnswer::Ok;
}

MessageAnswer HeadlessMessageBoxes::show(const MessageBoxRequest& request) {
  MessageAnswer answer = unattendedAnswer(request);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  shown_.push_back({request.caption, request.text, answer});
  return answer;
}

}  // namespace morvanta
