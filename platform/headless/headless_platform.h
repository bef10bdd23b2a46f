#pragma once
// The deterministic backend: a virtual clock that only moves when told to, an event queue
// that a script fills, a window that exists only as state, and message boxes answered from
// a queue. The engine above it cannot tell it from the desktop.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace morvanta {

class HeadlessClock : public Clock {
 public:
  std::uint32_t milliseconds() override { return now_; }
  void advance(std::uint32_t ms) { now_ += ms; }

 private:
  std::uint32_t now_ = 0;
};

class HeadlessEventQueue : public EventQueue {
 public:
  std::optional<Event> poll() override;
  // Time only moves with the passes, so waiting would never end: return at once.
  void waitFor(std::uint32_t) override {}
  void post(const Event& event) override { queue_.push_back(event); }
  bool empty() const { return queue_.empty(); }

 private:
  std::deque<Event> queue_;
};

class HeadlessWindow : public MainWindow {
 public:
  static constexpr Size kDisplay{1920, 1080};

  bool create(Size client, const std::string& caption) override;
  bool exists() const override { return exists_; }
  void destroy() override { exists_ = visible_ = false; }
  void setCaption(const std::string& caption) override { caption_ = caption; }
  void setClientSize(Size client) override { client_ = client; }
  void show() override { visible_ = exists_; }
  bool visible() const override { return visible_; }
  Point position() const override { return position_; }
  void move(Point topLeft) override { position_ = topLeft; }
  Size outerSize() const override { return client_; }
  Size displaySize() const override { return kDisplay; }
  void present(const FrameView&, Rect) override {}
  Point cursorPosition() const override { return cursor_; }

  void setCursor(Point p) { cursor_ = p; }
  const std::string& caption() const { return caption_; }

 private:
  bool exists_ = false;
  bool visible_ = false;
  Size client_;
  Point position_;
  Point cursor_;
  std::string caption_;
};

struct RecordedMessageBox {
  std::string caption;  // CP932
  std::string text;     // CP932
  MessageAnswer answer = MessageAnswer::Ok;
};

class HeadlessMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer show(const MessageBoxRequest& request) override;
  void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  const std::vector<RecordedMessageBox>& shown() const { return shown_; }

 private:
  std::deque<MessageAnswer> answers_;
  std::vector<RecordedMessageBox> shown_;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessClock& clock() override { return clock_; }
  HeadlessEventQueue& events() override { return events_; }
  HeadlessWindow& mainWindow() override { return window_; }
  HeadlessMessageBoxes& messageBoxes() override { return boxes_; }

 private:
  HeadlessClock clock_;
  HeadlessEventQueue events_;
  HeadlessWindow window_;
  HeadlessMessageBoxes boxes_;
};

// The answer a box gets when the script queued none: OK, or Yes, or No where No is the
// box's default button.
MessageAnswer unattendedAnswer(const MessageBoxRequest& request);

}  // namespace morvanta
