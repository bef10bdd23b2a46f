#include "platform/qt/qt_game_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <utility>

#include "platform/qt/qt_frame_copy.h"
#include "platform/qt/qt_key_map.h"
#include "platform/startup_trace.h"

namespace morvanta {
namespace {

// A caption with minimise and close buttons but no maximise: the games draw at one size.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QImage blackPicture(Size client) {
  QImage picture(client.width, client.height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  return picture;
}

}  // namespace

QtGameWidget::QtGameWidget(Size client, EventQueue& events, StartupTrace* trace)
    : QWidget(nullptr, kWindowFlags),
      events_(events),
      trace_(trace),
      picture_(blackPicture(client)),
      client_(client) {
  fixToClientSize();
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The picture covers the whole client area, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
}

void QtGameWidget::setClientSize(Size client) {
  QImage resized = blackPicture(client);
  QPainter painter(&resized);
  painter.drawImage(0, 0, picture_);
  painter.end();
  picture_ = std::move(resized);
  client_ = client;
  if (!fullScreen_) fixToClientSize();
  update();
}

void QtGameWidget::setFullScreenMode(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  if (on) {
    enterFullScreen();
  } else {
    leaveFullScreen();
  }
  update();
}

void QtGameWidget::moveFrameAfterFullScreen(QPoint topLeft) {
  setGeometry(QRect(topLeft + frameOffset_, QSize(client_.width, client_.height)));
}

void QtGameWidget::present(const FrameView& frame, Rect area) {
  const Rect copied = copyFrameToImage(frame, area, picture_);
  if (copied.empty()) return;
  presented_ = true;
  update(fit().toArea(copied));
}

PictureFit QtGameWidget::fit() const {
  return PictureFit(client_, size());
}

bool QtGameWidget::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
    Event activation;
    activation.type = EventType::Activate;
    activation.active = type == QEvent::WindowActivate;
    events_.post(activation);
  }
  return QWidget::event(event);
}

void QtGameWidget::paintEvent(QPaintEvent* event) {
  paintPicture(*event);
  if (trace_ && presented_) trace_->mark("first picture painted");
}

void QtGameWidget::paintPicture(const QPaintEvent& event) {
  QPainter painter(this);
  const PictureFit fit = this->fit();
  painter.setRenderHint(QPainter::SmoothPixmapTransform,
                        !sharpScaling(fit.scale() * devicePixelRatioF()));
  if (fit.identity() && fit.coversArea()) {
    const QRect dirty = event.rect();
    painter.drawImage(dirty, picture_, dirty);
    return;
  }
  // The painter clips to the dirty region, so only what changed is filled and scaled.
  if (!fit.coversArea()) painter.fillRect(rect(), Qt::black);
  painter.drawImage(fit.target(), picture_);
}

void QtGameWidget::keyPressEvent(QKeyEvent* event) {
  postKey(EventType::KeyDown, *event);
}

void QtGameWidget::keyReleaseEvent(QKeyEvent* event) {
  // X11 reports auto-repeat as release-press pairs; Windows sends only the presses.
  if (event->isAutoRepeat()) return;
  postKey(EventType::KeyUp, *event);
}

void QtGameWidget::mousePressEvent(QMouseEvent* event) {
  postButton(true, *event);
}

void QtGameWidget::mouseReleaseEvent(QMouseEvent* event) {
  postButton(false, *event);
}

void QtGameWidget::mouseMoveEvent(QMouseEvent* event) {
  postMouse(EventType::MouseMove, *event);
}

void QtGameWidget::closeEvent(QCloseEvent* event) {
  // The engine asks its own exit question and destroys the window itself.
  event->ignore();
  Event close;
  close.type = EventType::Close;
  events_.post(close);
}

void QtGameWidget::fixToClientSize() {
  setFixedSize(client_.width, client_.height);
}

void QtGameWidget::enterFullScreen() {
  // A window whose minimum and maximum sizes agree cannot grow to the screen: some window
  // managers refuse it full screen altogether.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (isVisible()) {
    frameOffset_ = geometry().topLeft() - frameGeometry().topLeft();
    showFullScreen();
    // Without a window manager nobody acts on the full-screen state: cover the screen
    // ourselves (with one, this is the geometry it gives the window anyway).
    if (QScreen* current = screen()) setGeometry(current->geometry());
  } else {
    // Takes effect when the engine shows the window.
    setWindowState(windowState() | Qt::WindowFullScreen);
  }
}

void QtGameWidget::leaveFullScreen() {
  if (isVisible()) {
    showNormal();
  } else {
    setWindowState(windowState() & ~Qt::WindowFullScreen);
  }
  fixToClientSize();
}

void QtGameWidget::postKey(EventType type, const QKeyEvent& source) {
  const bool keypad = source.modifiers().testFlag(Qt::KeypadModifier);
  const int vk = windowsVirtualKey(source.key(), keypad);
  if (vk == 0) return;
  Event event;
  event.type = type;
  event.key = vk;
  events_.post(event);
}

void QtGameWidget::postButton(bool pressed, const QMouseEvent& source) {
  if (source.button() == Qt::LeftButton) {
    postMouse(pressed ? EventType::LeftDown : EventType::LeftUp, source);
  } else if (source.button() == Qt::RightButton) {
    postMouse(pressed ? EventType::RightDown : EventType::RightUp, source);
  }
}

void QtGameWidget::postMouse(EventType type, const QMouseEvent& source) {
  const Point at = fit().toGame(source.position());
  Event event;
  event.type = type;
  event.x = at.x;
  event.y = at.y;
  events_.post(event);
}

}  // namespace morvanta
