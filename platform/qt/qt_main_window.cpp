/*
 * Puts the engine's MainWindow interface onto a QtGameWidget that this object creates, owns and
 * forwards captions, sizing, pictures, movies, menus and full-screen switches to. Every method
 * first checks that the widget exists. Before create() or after destroy(), calls do nothing or
 * return empty values. A move() asked for while full screen is held in positionAfterFullScreen_,
 * and setFullScreen(false) applies it.
 */
#include "platform/qt/qt_main_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include "platform/qt/qt_game_widget.h"
#include "platform/qt/qt_startup_marks.h"
#include "platform/qt/qt_text.h"

namespace morvanta {
namespace {

// Zero or negative sizes are rejected: {640, 0} makes create() fail and setClientSize() ignore the
// request.
bool usable(Size client) {
  return client.width > 0 && client.height > 0;
}

Point toPoint(QPoint p) {
  return {p.x(), p.y()};
}

}  // namespace

QtMainWindow::QtMainWindow(EventQueue& events, StartupTrace* trace)
    : events_(events), trace_(trace) {}

QtMainWindow::~QtMainWindow() = default;

bool QtMainWindow::create(Size client, const std::string& caption) {
  if (!usable(client)) return false;
  // Assigning a new widget deletes any earlier one, so calling create() twice leaves a single
  // window.
  widget_ = std::make_unique<QtGameWidget>(client, events_, trace_);
  widget_->setWindowTitle(qtTextFromCp932(caption));
  return true;
}

bool QtMainWindow::exists() const {
  return widget_ != nullptr;
}

void QtMainWindow::destroy() {
  widget_.reset();
  // Drops a pending position so that a later window does not jump to a place asked for the
  // destroyed one.
  positionAfterFullScreen_.reset();
}

void QtMainWindow::setCaption(const std::string& caption) {
  if (widget_) widget_->setWindowTitle(qtTextFromCp932(caption));
}

void QtMainWindow::setClientSize(Size client) {
  if (widget_ && usable(client)) widget_->setClientSize(client);
}

void QtMainWindow::show() {
  if (!widget_) return;
  // Read before show(), so the trace hears "window visible" only when the widget goes from hidden
  // to shown, not on repeated shows.
  const bool first = !widget_->isVisible();
  widget_->show();
  if (first && trace_) markWhenExposed(*widget_, *trace_, "window visible");
}

bool QtMainWindow::visible() const {
  return widget_ && widget_->isVisible();
}

Point QtMainWindow::position() const {
  // frameGeometry includes the frame, so this is the outer top-left, the same point move() places.
  return widget_ ? toPoint(widget_->frameGeometry().topLeft()) : Point{};
}

void QtMainWindow::move(Point topLeft) {
  if (!widget_) return;
  // While full screen the position is only recorded, and several moves keep only the last one.
  if (widget_->fullScreenMode()) {
    positionAfterFullScreen_ = topLeft;
    return;
  }
  // For a top-level widget, move() places the outer frame.
  widget_->move(topLeft.x, topLeft.y);
}

Size QtMainWindow::outerSize() const {
  if (!widget_) return {};
  const QSize outer = widget_->frameGeometry().size();
  return {outer.width(), outer.height()};
}

Size QtMainWindow::displaySize() const {
  QScreen* screen = this->screen();
  if (screen == nullptr) return {};
  const QSize size = screen->geometry().size();
  return {size.width(), size.height()};
}

void QtMainWindow::present(const FrameView& frame, Rect area) {
  if (widget_) widget_->present(frame, area);
}

void QtMainWindow::showMovie(const FrameView& frame, Rect area) {
  if (widget_) widget_->showMovie(frame, area);
}

void QtMainWindow::hideMovie() {
  if (widget_) widget_->hideMovie();
}

Point QtMainWindow::cursorPosition() const {
  const QPointF global = QCursor::pos();
  if (!widget_) return toPoint(global.toPoint());
  // Maps into client coordinates and then through the picture fit into game pixels, so positions
  // over the black bars come out negative or beyond the picture size.
  return widget_->fit().toGame(widget_->mapFromGlobal(global));
}

void QtMainWindow::setIcon(std::span<const std::uint8_t> iconFile) {
  QPixmap pixmap;
  const auto* data = reinterpret_cast<const uchar*>(iconFile.data());
  // The data is decoded as ICO. If there is no widget or decoding fails, the icon is left as it
  // was.
  if (!widget_ || !pixmap.loadFromData(data, uint(iconFile.size()), "ICO")) return;
  widget_->setWindowIcon(QIcon(pixmap));
}

void QtMainWindow::setFullScreen(bool on) {
  // Asking for the current mode returns early, so a redundant call does not use up a stored
  // position.
  if (!widget_ || on == widget_->fullScreenMode()) return;
  widget_->setFullScreenMode(on);
  if (!on && positionAfterFullScreen_) {
    widget_->moveFrameAfterFullScreen({positionAfterFullScreen_->x, positionAfterFullScreen_->y});
    // Cleared after use so the position applies to one return from full screen only.
    positionAfterFullScreen_.reset();
  }
}

void QtMainWindow::setMenu(const MenuTree& menu) {
  if (widget_) widget_->setMenu(menu);
}

bool QtMainWindow::fullScreen() const {
  return widget_ && widget_->fullScreenMode();
}

QWidget* QtMainWindow::widget() const {
  return widget_.get();
}

QImage QtMainWindow::grabClient() const {
  return widget_ ? widget_->grab().toImage() : QImage{};
}

PictureFit QtMainWindow::pictureFit() const {
  return widget_ ? widget_->fit() : PictureFit{};
}

QScreen* QtMainWindow::screen() const {
  QScreen* screen = widget_ ? widget_->screen() : nullptr;
  // Falls back to the primary screen when there is no widget or the widget reports none.
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace morvanta
