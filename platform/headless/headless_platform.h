#pragma once
// The deterministic backend: a virtual clock that only moves when told to, an event queue
// that a script fills, a window that exists only as state, and message boxes answered from
// a queue. The engine above it cannot tell it from the desktop.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/headless/headless_movie_screen.h"
#include "platform/headless/headless_picture.h"
#include "platform/headless/headless_sound_device.h"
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
  void setClientSize(Size client) override;
  void show() override { visible_ = exists_; }
  bool visible() const override { return visible_; }
  Point position() const override { return position_; }
  void move(Point topLeft) override { position_ = topLeft; }
  Size outerSize() const override { return client_; }
  Size displaySize() const override { return kDisplay; }
  void present(const FrameView& frame, Rect area) override;
  Point cursorPosition() const override { return cursor_; }
  void setFullScreen(bool on) override { fullScreen_ = on; }
  bool fullScreen() const override { return fullScreen_; }
  void setIcon(std::span<const std::uint8_t> iconFile) override {
    icon_.assign(iconFile.begin(), iconFile.end());
  }
  const std::vector<std::uint8_t>& icon() const { return icon_; }
  void setMenu(const MenuTree& menu) override { menu_ = menu; }
  const MenuTree& menu() const { return menu_; }

  void setCursor(Point p) { cursor_ = p; }
  const std::string& caption() const { return caption_; }

  // What the client area shows, in game pixels: every rectangle presented since the window
  // was made, black where none was. It outlives the window, so that the last picture can
  // still be captured after the game closed; empty before the window was first made or sized.
  const HeadlessPicture& picture() const { return picture_; }

 private:
  bool exists_ = false;
  bool visible_ = false;
  bool fullScreen_ = false;
  std::vector<std::uint8_t> icon_;
  MenuTree menu_;
  Size client_;
  Point position_;
  Point cursor_;
  std::string caption_;
  HeadlessPicture picture_;
};

class HeadlessMenuWindow : public MenuWindow {
 public:
  static constexpr int kLineHeight = 20;

  bool create(int, const std::string&) override { return exists_ = true; }
  bool exists() const override { return exists_; }
  void destroy() override { exists_ = visible_ = false; }
  void setCaption(const std::string&) override {}
  void setWidth(int) override {}
  void show() override { visible_ = exists_; }
  void hide() override { visible_ = false; }
  bool visible() const override { return visible_; }
  int height() const override { return kLineHeight; }
  void setMenu(const MenuTree& menu) override { menu_ = menu; }
  const MenuTree& menu() const { return menu_; }

 private:
  bool exists_ = false;
  bool visible_ = false;
  MenuTree menu_;
};

// Keeps what the engine put on the clipboard and the addresses it opened.
class HeadlessDesktop : public DesktopServices {
 public:
  void setClipboardText(const std::string& cp932) override { clipboard_ = cp932; }
  bool openAddress(const std::string& cp932) override {
    opened_.push_back(cp932);
    return true;
  }
  const std::string& clipboard() const { return clipboard_; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::string clipboard_;
  std::vector<std::string> opened_;
};

// One step of the player's work in a modal dialog, queued by the script.
struct DialogAction {
  enum class Kind { Select, Press, Text, Slide };
  Kind kind = Kind::Press;
  int control = 0;  // for Select with control 0: the dialog's first list
  int value = 0;
  std::string text;  // CP932
};

// A dialog as it opened, which is what a script writer needs to name its controls, and the
// queued actions that named a control it does not have.
struct ShownDialog {
  std::string caption;  // CP932
  std::vector<DialogControl> controls;
  std::vector<DialogAction> refused;
};

class HeadlessDialogs : public Dialogs {
 public:
  // Plays queued actions until the model finishes; a dialog whose queue runs dry is
  // cancelled, and abandoned when even that does not end it.
  void runModal(DialogModel& model) override;
  void queue(DialogAction action) { actions_.push_back(std::move(action)); }
  const std::vector<ShownDialog>& shown() const { return shown_; }

 private:
  std::deque<DialogAction> actions_;
  std::vector<ShownDialog> shown_;
};

struct RecordedMessageBox {
  std::string caption;  // CP932
  std::string text;     // CP932
  MessageAnswer answer = MessageAnswer::Ok;
};

class HeadlessMessageBoxes : public MessageBoxes {
 public:
  // After this many unanswered boxes in a row nobody is there to answer: the boxes then
  // give up (Cancel, Yes) so that a question the engine repeats until it is answered
  // (insert the disc) cannot hang a run whose time only moves between passes.
  static constexpr int kUnattendedLimit = 1000;

  MessageAnswer show(const MessageBoxRequest& request) override;
  void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  const std::vector<RecordedMessageBox>& shown() const { return shown_; }

 private:
  std::deque<MessageAnswer> answers_;
  std::vector<RecordedMessageBox> shown_;
  int unattendedInARow_ = 0;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessClock& clock() override { return clock_; }
  HeadlessEventQueue& events() override { return events_; }
  HeadlessWindow& mainWindow() override { return window_; }
  HeadlessMessageBoxes& messageBoxes() override { return boxes_; }
  HeadlessMenuWindow& menuWindow() override { return menu_; }
  HeadlessDialogs& dialogs() override { return dialogs_; }
  HeadlessDesktop& desktop() override { return desktop_; }
  // Advanced by whoever drives the virtual clock (HeadlessSoundDevice::advanceTo).
  HeadlessSoundDevice* soundDevice() override { return &sound_; }
  HeadlessMovieScreen& movieScreen() override { return movie_; }

 private:
  // Declared first so that it goes last, after anything that still holds its buffers.
  HeadlessSoundDevice sound_;
  HeadlessClock clock_;
  HeadlessEventQueue events_;
  HeadlessWindow window_;
  HeadlessMessageBoxes boxes_;
  HeadlessMenuWindow menu_;
  HeadlessDialogs dialogs_;
  HeadlessMovieScreen movie_;
  HeadlessDesktop desktop_;
};

// The answer a box gets when the script queued none: OK, or Yes, or No where No is the
// box's default button.
MessageAnswer unattendedAnswer(const MessageBoxRequest& request);

}  // namespace morvanta
