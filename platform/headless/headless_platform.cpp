#include "platform/headless/headless_platform.h"

#include <algorithm>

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
  picture_ = HeadlessPicture(client);
  return true;
}

void HeadlessWindow::setClientSize(Size client) {
  client_ = client;
  picture_.resize(client);
}

// Only the rectangle is copied, as a window system repaints only what was invalidated: a
// picture drawn on the engine's surface and never presented stays out of the window.
void HeadlessWindow::present(const FrameView& frame, Rect area) {
  if (exists_) picture_.copyFrom(frame, area);
}

namespace {

// The first list of the dialog stands for "the list" in scripts that name no control.
int firstListId(const DialogModel& model) {
  for (const DialogControl& c : model.controls()) {
    if (c.kind == ControlKind::DropDownList || c.kind == ControlKind::ListBox) return c.id;
  }
  return 0;
}

// Text and positions go to a field or slider the dialog shows; the abstract comment
// control to whichever edit field it has.
bool hasTarget(const std::vector<DialogControl>& controls, const DialogAction& action) {
  if (action.kind != DialogAction::Kind::Text && action.kind != DialogAction::Kind::Slide)
    return true;
  const ControlKind kind =
      action.kind == DialogAction::Kind::Text ? ControlKind::Edit : ControlKind::Slider;
  return std::ranges::any_of(controls, [&](const DialogControl& c) {
    return c.kind == kind && (c.id == action.control || action.control == kCommentControl);
  });
}

void play(DialogModel& model, const DialogAction& action) {
  switch (action.kind) {
    case DialogAction::Kind::Select:
      model.select(action.control ? action.control : firstListId(model), action.value);
      break;
    case DialogAction::Kind::Press:
      model.press(action.control == kCloseControl ? model.closeButton() : action.control);
      break;
    case DialogAction::Kind::Text:
      model.editText(action.control, action.text);
      break;
    case DialogAction::Kind::Slide:
      model.slide(action.control, action.value);
      break;
  }
}

}  // namespace

void HeadlessDialogs::runModal(DialogModel& model) {
  // By index: a dialog may open another one over it.
  const std::size_t shown = shown_.size();
  shown_.push_back({model.caption(), model.controls(), {}});
  while (!model.finished() && !actions_.empty()) {
    DialogAction action = std::move(actions_.front());
    actions_.pop_front();
    if (hasTarget(model.controls(), action)) {
      play(model, action);
    } else {
      shown_[shown].refused.push_back(std::move(action));
    }
  }
  if (!model.finished()) model.press(2);
  if (!model.finished()) model.abandon();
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
    unattendedInARow_ = 0;
  } else if (++unattendedInARow_ > kUnattendedLimit) {
    if (request.buttons == MessageButtons::OkCancel) answer = MessageAnswer::Cancel;
    if (request.buttons == MessageButtons::YesNo) answer = MessageAnswer::Yes;
  }
  shown_.push_back({request.caption, request.text, answer});
  return answer;
}

}  // namespace morvanta
