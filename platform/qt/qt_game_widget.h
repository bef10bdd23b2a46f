#pragma once

#include <QImage>
#include <QWidget>

#include "platform/events.h"
#include "platform/frame.h"
#include "platform/geometry.h"

namespace morvanta {

// The game's top-level window: shows the picture the engine presents and turns the
// player's input into engine events.
class QtGameWidget final : public QWidget {
 public:
  QtGameWidget(Size client, EventQueue& events);

  void setClientSize(Size client);
  void present(const FrameView& frame, Rect area);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Tab belongs to the game, not to focus navigation.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void postKey(EventType type, const QKeyEvent& event);
  void postButton(bool pressed, const QMouseEvent& event);

  EventQueue& events_;
  QImage picture_;
};

}  // namespace morvanta
