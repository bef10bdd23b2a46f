#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "platform/events.h"
#include "platform/frame.h"
#include "platform/geometry.h"
#include "platform/menu_tree.h"
#include "platform/qt/qt_picture_fit.h"

class QMenuBar;

namespace morvanta {

class StartupTrace;
class QtMenuBarMirror;

// The game's top-level window: shows the picture the engine presents and turns the
// player's input into engine events. In window mode its client area starts as the game
// screen in logical pixels, which Qt already enlarges by the display's pixel ratio; at any
// other size (full screen, maximised, tiled) the picture is scaled to fit. Positions it
// reports are always game pixels.
class QtGameWidget final : public QWidget {
 public:
  // `trace` (optional) hears when the first picture the engine presented has been painted.
  QtGameWidget(Size client, EventQueue& events, StartupTrace* trace = nullptr);
  ~QtGameWidget() override;

  void setClientSize(Size client);
  void setFullScreenMode(bool on);
  bool fullScreenMode() const { return fullScreen_; }
  // Places the window's outer frame, out of full screen, using the frame it had before
  // full screen: the window system may not have put the frame back yet.
  void moveFrameAfterFullScreen(QPoint topLeft);
  void present(const FrameView& frame, Rect area);
  // A movie's picture over the game picture at `area` (game pixels), until hidden.
  void showMovie(const FrameView& frame, Rect area);
  void hideMovie();
  PictureFit fit() const;
  // The menu bar above the picture, out of full screen; an empty tree removes it.
  void setMenu(const MenuTree& tree);
  QMenuBar* menuBar() const { return menuBar_; }
  // Height of the menu bar above the picture; 0 without one and in full screen.
  int menuHeight() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Tab belongs to the game, not to focus navigation.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void paintPicture(const QPaintEvent& event);
  void fitToClientSize();
  void placeMenuBar();
  void enterFullScreen();
  void leaveFullScreen();
  void postKey(EventType type, const QKeyEvent& event);
  void postButton(bool pressed, const QMouseEvent& event);
  void postMouse(EventType type, const QMouseEvent& event);
  void paintMovie(QPainter& painter, const PictureFit& fit);

  EventQueue& events_;
  StartupTrace* trace_;
  bool presented_ = false;       // the picture holds something the engine drew
  bool iconAsked_ = false;       // the engine's icon was looked up after the first picture
  QMenuBar* menuBar_ = nullptr;  // a child widget, made with the first menu
  std::unique_ptr<QtMenuBarMirror> menuMirror_;
  QImage picture_;
  QImage movie_;  // null while no movie is shown
  Rect movieArea_;
  Size client_;
  bool fullScreen_ = false;
  // Client area's top-left corner relative to the outer frame's, in window mode.
  QPoint frameOffset_;
  int wheelRest_ = 0;  // eighths of a degree turned short of a whole notch
};

}  // namespace morvanta
