/*
 * Keeps a frameless, always-on-top tool window (the strip) holding a QMenuBar along the top edge
 * of the main window's screen. A menu set while the strip is hidden waits in pendingMenu_ and
 * reaches the bar through applyMenu() when show() runs. The QMenuBar and its QtMenuBarMirror are
 * made for the first non-empty menu. Choosing a command hides the strip, gives focus back to the
 * main window and posts a Command event. place() recomputes the strip's geometry from the main
 * window's screen, mode and picture fit on show(), setWidth() and setMenuBar().
 */
#include "platform/qt/qt_menu_window.h"

#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_menu_bar.h"
#include "platform/qt/qt_text.h"

namespace morvanta {
namespace {

// A tool window stays off the task bar and, made transient for the main window, above it
// even when the main window is full screen.
constexpr Qt::WindowFlags kStripFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Measures a throwaway bar so the height is known before any real bar exists; lineHeight() caches
// the result.
int menuLineHeight() {
  QMenuBar probe;
  // A global menu would take the bar out of the window and report no height.
  probe.setNativeMenuBar(false);
  probe.addMenu(QStringLiteral("M"));
  return probe.sizeHint().height();
}

QMenuBar* currentMenuBar(const QWidget& strip) {
  // Finds only direct children; the layout makes the added bar a direct child of the strip.
  return strip.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

QtMenuWindow::QtMenuWindow(const QtMainWindow& mainWindow) : mainWindow_(mainWindow) {}

QtMenuWindow::~QtMenuWindow() = default;

bool QtMenuWindow::create(int width, const std::string& caption) {
  strip_ = std::make_unique<QWidget>(nullptr, kStripFlags);
  strip_->setWindowTitle(qtTextFromCp932(caption));
  auto* layout = new QVBoxLayout(strip_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  width_ = width;
  // Measured again for the new strip, and any menu meant for an earlier strip is dropped.
  lineHeight_.reset();
  pendingMenu_.reset();
  return true;
}

bool QtMenuWindow::exists() const {
  return strip_ != nullptr;
}

void QtMenuWindow::destroy() {
  pendingMenu_.reset();
  mirror_.reset();
  strip_.reset();
}

void QtMenuWindow::setCaption(const std::string& caption) {
  if (strip_) strip_->setWindowTitle(qtTextFromCp932(caption));
}

void QtMenuWindow::setWidth(int width) {
  width_ = width;
  if (visible()) place();
}

void QtMenuWindow::show() {
  if (!strip_) return;
  applyMenu();
  place();
  // The transient parent links native windows, so the strip is given one before showing, and only
  // when the main window already has its own.
  if (QWidget* main = mainWindow_.widget(); main != nullptr && main->windowHandle() != nullptr) {
    strip_->createWinId();
    strip_->windowHandle()->setTransientParent(main->windowHandle());
  }
  strip_->show();
  strip_->raise();
}

void QtMenuWindow::hide() {
  if (strip_) strip_->hide();
}

bool QtMenuWindow::visible() const {
  return strip_ && strip_->isVisible();
}

int QtMenuWindow::lineHeight() const {
  if (!strip_) return 0;
  if (!lineHeight_) lineHeight_ = menuLineHeight();
  return *lineHeight_;
}

int QtMenuWindow::height() const {
  // Converts the strip's bottom edge from client coordinates into game y. A 24-pixel line at scale
  // 2 below a 40-pixel black bar gives (24 − 40) / 2 = −8. At scale 1 with no bar it gives 24.
  const double bottom = mainWindow_.pictureFit().toGameExact(QPointF(0, lineHeight())).y();
  return static_cast<int>(std::ceil(bottom));
}

void QtMenuWindow::setMenu(const MenuTree& menu) {
  if (!strip_) return;
  pendingMenu_ = menu;
  if (visible()) applyMenu();
}

void QtMenuWindow::applyMenu() {
  if (!pendingMenu_) return;
  // The pending menu is used up, so a later show() without a new setMenu() does not apply it
  // again.
  const MenuTree menu = std::move(*pendingMenu_);
  pendingMenu_.reset();
  if (!mirror_) {
    // An empty first menu creates no bar, and the strip stays empty until a non-empty menu
    // arrives.
    if (menu.empty()) return;
    auto* bar = new QMenuBar;
    // setMenuBar() resets mirror_ and pendingMenu_, so the mirror has to be made after it.
    setMenuBar(bar);
    mirror_ = std::make_unique<QtMenuBarMirror>(*bar, [this](int id) { choose(id); });
  }
  mirror_->show(menu);
}

void QtMenuWindow::choose(int id) {
  // The strip is hidden before the command is queued.
  hide();
  if (QWidget* main = mainWindow_.widget()) main->activateWindow();
  mainWindow_.events().post({.type = EventType::Command, .id = id});
}

void QtMenuWindow::setMenuBar(QMenuBar* menuBar) {
  if (!strip_ || menuBar == nullptr) return;
  pendingMenu_.reset();
  mirror_.reset();
  // The mirror refers to the old bar, so it is dropped before that bar is deleted.
  delete currentMenuBar(*strip_);
  menuBar->setNativeMenuBar(false);
  strip_->layout()->addWidget(menuBar);
  // The real bar's height replaces the probe's measurement.
  lineHeight_ = menuBar->sizeHint().height();
  if (visible()) place();
}

QWidget* QtMenuWindow::widget() const {
  return strip_.get();
}

void QtMenuWindow::place() {
  // Without a screen the rectangle is empty, so the strip goes to the origin.
  const QRect screen = mainWindow_.screen() ? mainWindow_.screen()->geometry() : QRect();
  int left = screen.left();
  int width = screen.width();
  if (!mainWindow_.fullScreen()) {
    const QWidget* main = mainWindow_.widget();
    if (main != nullptr) left = main->mapToGlobal(QPoint(0, 0)).x();
    // In window mode the strip starts at the client area's left edge and spans the scaled game
    // width: width_ 640 at scale 1.5 gives 960.
    width = static_cast<int>(std::lround(width_ * mainWindow_.pictureFit().scale()));
  }
  // The lower bound of 1 keeps a zero or negative width from making an empty window.
  strip_->setFixedSize(std::max(width, 1), lineHeight());
  strip_->move(left, screen.top());
}

}  // namespace morvanta
