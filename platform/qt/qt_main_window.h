#pragma once

#include <QImage>
#include <memory>
#include <optional>

#include "platform/events.h"
#include "platform/qt/qt_picture_fit.h"
#include "platform/window.h"

class QScreen;
class QWidget;

namespace morvanta {

class QtGameWidget;
class StartupTrace;

class QtMainWindow final : public MainWindow {
 public:
  // `trace` (optional) hears when the window is first visible and when its first picture
  // from the engine has been painted; it must outlive the window.
  explicit QtMainWindow(EventQueue& events, StartupTrace* trace = nullptr);
  ~QtMainWindow() override;
  QtMainWindow(const QtMainWindow&) = delete;
  QtMainWindow& operator=(const QtMainWindow&) = delete;

  bool create(Size client, const std::string& caption) override;
  bool exists() const override;
  void destroy() override;

  void setCaption(const std::string& caption) override;
  void setClientSize(Size client) override;
  void show() override;
  bool visible() const override;

  Point position() const override;
  void move(Point topLeft) override;
  Size outerSize() const override;
  Size displaySize() const override;

  void present(const FrameView& frame, Rect area) override;
  Point cursorPosition() const override;

  // Leaving full screen puts the window back where it was, or where move() asked for
  // while it was full screen.
  void setFullScreen(bool on) override;
  bool fullScreen() const override;
  void setIcon(std::span<const std::uint8_t> iconFile) override;
  void setMenu(const MenuTree& menu) override;

  // A movie's picture over the game picture, until hidden (nothing without a window).
  void showMovie(const FrameView& frame, Rect area);
  void hideMovie();

  // The window's widget, null while it does not exist: the parent for message boxes,
  // and the place tests send Qt events to.
  QWidget* widget() const;
  // The client area as the widget paints it (null image while the window does not exist).
  QImage grabClient() const;
  // Where the game picture lies in the client area, in logical pixels.
  PictureFit pictureFit() const;
  // The screen the window is on (the primary screen while there is no window).
  QScreen* screen() const;
  // Where the window's input goes; the menu strip posts its commands there too.
  EventQueue& events() const { return events_; }

 private:
  EventQueue& events_;
  StartupTrace* trace_;
  std::unique_ptr<QtGameWidget> widget_;
  std::optional<Point> positionAfterFullScreen_;
};

}  // namespace morvanta
