#include "platform/qt/qt_game_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <utility>

#include "platform/qt/qt_app_icon.h"
#include "platform/qt/qt_frame_copy.h"
#include "platform/qt/qt_key_map.h"
#include "platform/qt/qt_menu_bar.h"
#include "platform/startup_trace.h"

namespace morvanta {
namespace {

// The games draw at one size, but the window may take any: a tiling window manager or a
// maximise shortcut gets the picture scaled and centred, as in full screen.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// Alt+Enter and F11, the desktop's usual keys for switching to full screen and back.
bool isDisplaySwitchKey(const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  return event.key() == Qt::Key_F11 || (enter && event.modifiers().testFlag(Qt::AltModifier));
}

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
  fitToClientSize();
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The picture covers the whole client area, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
}

QtGameWidget::~QtGameWidget() = default;

void QtGameWidget::setMenu(const MenuTree& tree) {
  if (menuBar_ == nullptr) {
    if (tree.empty()) return;
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    // The window's black background is for the picture's bars, not for the menu.
    QPalette standard = menuBar_->palette();
    standard.setColor(QPalette::Window, QApplication::palette(menuBar_).color(QPalette::Window));
    menuBar_->setPalette(standard);
    menuMirror_ = std::make_unique<QtMenuBarMirror>(
        *menuBar_, [this](int id) { events_.post({.type = EventType::Command, .id = id}); });
  }
  const int before = menuHeight();
  menuMirror_->show(tree);
  menuBar_->setVisible(!tree.empty() && !fullScreen_);
  // A mark or a greyed row leaves the window the size the player gave it; only the bar
  // coming, going or changing its height moves the picture's bottom edge by as much.
  const int grown = menuHeight() - before;
  if (grown != 0 && !fullScreen_ && !isMaximized()) resize(width(), height() + grown);
  placeMenuBar();
}

int QtGameWidget::menuHeight() const {
  if (menuBar_ == nullptr || menuBar_->isHidden()) return 0;
  return menuBar_->heightForWidth(client_.width);
}

void QtGameWidget::placeMenuBar() {
  if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, width(), menuHeight());
}

void QtGameWidget::resizeEvent(QResizeEvent* event) {
  placeMenuBar();
  QWidget::resizeEvent(event);
}

void QtGameWidget::setClientSize(Size client) {
  QImage resized = blackPicture(client);
  QPainter painter(&resized);
  painter.drawImage(0, 0, picture_);
  painter.end();
  picture_ = std::move(resized);
  // The game asking again for the size it has keeps the window the size the player gave it.
  const bool changed = client != client_;
  client_ = client;
  if (changed && !fullScreen_ && !isMaximized()) fitToClientSize();
  update();
}

void QtGameWidget::setFullScreenMode(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  // Over a full-screen game the menu lives in the strip at the top edge instead.
  if (menuBar_ != nullptr) menuBar_->setVisible(!on);
  if (on) {
    enterFullScreen();
  } else {
    leaveFullScreen();
  }
  update();
}

void QtGameWidget::moveFrameAfterFullScreen(QPoint topLeft) {
  setGeometry(QRect(topLeft + frameOffset_, QSize(client_.width, client_.height + menuHeight())));
}

void QtGameWidget::present(const FrameView& frame, Rect area) {
  const Rect copied = copyFrameToImage(frame, area, picture_);
  if (copied.empty()) return;
  presented_ = true;
  update(fit().toArea(copied));
}

void QtGameWidget::showMovie(const FrameView& frame, Rect area) {
  if (frame.width <= 0 || frame.height <= 0) return;
  if (movie_.size() != QSize(frame.width, frame.height)) {
    movie_ = QImage(frame.width, frame.height, QImage::Format_RGB32);
  }
  copyFrameToImage(frame, {0, 0, frame.width, frame.height}, movie_);
  if (!movie_.isNull() && area != movieArea_) update(fit().toArea(movieArea_));
  movieArea_ = area;
  update(fit().toArea(area));
}

void QtGameWidget::hideMovie() {
  if (movie_.isNull()) return;
  movie_ = QImage();
  update(fit().toArea(movieArea_));
}

// The movie is scaled with the game picture and cut off at its edges, as a child window
// of the game's client area would be.
void QtGameWidget::paintMovie(QPainter& painter, const PictureFit& fit) {
  if (movie_.isNull()) return;
  const QRect target = fit.target();
  const double sx = double(target.width()) / client_.width;
  const double sy = double(target.height()) / client_.height;
  const QRectF place(target.x() + movieArea_.left * sx, target.y() + movieArea_.top * sy,
                     movieArea_.width() * sx, movieArea_.height() * sy);
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  painter.drawImage(place, movie_);
  painter.restore();
}

PictureFit QtGameWidget::fit() const {
  const int menu = menuHeight();
  return PictureFit(client_, QRect(0, menu, width(), height() - menu));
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
  if (presented_ && !iconAsked_) {
    iconAsked_ = true;
    QTimer::singleShot(0, this, useEngineIcon);
  }
  if (trace_ && presented_) {
    trace_->mark("first picture painted");
    trace_->startBackground();
  }
}

void QtGameWidget::paintPicture(const QPaintEvent& event) {
  QPainter painter(this);
  const PictureFit fit = this->fit();
  painter.setRenderHint(QPainter::SmoothPixmapTransform,
                        !sharpScaling(fit.scale() * devicePixelRatioF()));
  if (fit.identity() && fit.coversArea()) {
    const QRect dirty = event.rect() & fit.target();
    painter.drawImage(dirty, picture_, dirty.translated(-fit.target().topLeft()));
  } else {
    // The painter clips to the dirty region, so only what changed is filled and scaled.
    if (!fit.coversArea()) painter.fillRect(rect(), Qt::black);
    painter.drawImage(fit.target(), picture_);
  }
  paintMovie(painter, fit);
}

// The engine repeats held keys itself, at the pace the games expect and whether or not the
// window system repeats them (X11 does not repeat modifiers, and reports the repeats of
// other keys as release-press pairs): only real presses and releases go through.
void QtGameWidget::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  if (isDisplaySwitchKey(*event)) {
    // Asked of the engine rather than done here, so that the setting is written too.
    Event request;
    request.type = fullScreen_ ? EventType::WindowModeRequest : EventType::FullScreenRequest;
    events_.post(request);
    return;
  }
  postKey(EventType::KeyDown, *event);
}

void QtGameWidget::keyReleaseEvent(QKeyEvent* event) {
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

// One event per notch (120 eighths of a degree); a touchpad's small turns add up to one.
void QtGameWidget::wheelEvent(QWheelEvent* event) {
  constexpr int kNotch = 120;
  wheelRest_ += event->angleDelta().y();
  const Point at = fit().toGame(event->position());
  for (; wheelRest_ >= kNotch || wheelRest_ <= -kNotch;) {
    const bool up = wheelRest_ > 0;
    wheelRest_ += up ? -kNotch : kNotch;
    events_.post({.type = up ? EventType::WheelUp : EventType::WheelDown, .x = at.x, .y = at.y});
  }
  event->accept();
}

void QtGameWidget::closeEvent(QCloseEvent* event) {
  // The engine asks its own exit question and destroys the window itself.
  event->ignore();
  Event close;
  close.type = EventType::Close;
  events_.post(close);
}

void QtGameWidget::fitToClientSize() {
  resize(client_.width, client_.height + menuHeight());
}

void QtGameWidget::enterFullScreen() {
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
  if (!isMaximized()) fitToClientSize();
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
