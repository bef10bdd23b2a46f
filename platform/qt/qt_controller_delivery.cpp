#include "platform/qt/qt_controller_delivery.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <optional>

#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_menu_window.h"

namespace morvanta {
namespace {

// Menus open within menus no deeper than this.
constexpr int kDeepestMenu = 8;

// Where a key pressed now would go; null while none of the program's windows is active.
QWidget* keyboardTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr) return nullptr;
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : active;
}

// The toolkit's key for a controller's: B backs out of a menu or a dialog as it hides the
// game's message window. The comforts' letters stand for nothing here, where they would
// type into a field.
std::optional<Qt::Key> toolkitKey(const Event& event) {
  if (event.type == EventType::RightDown || event.type == EventType::RightUp) {
    return Qt::Key_Escape;
  }
  switch (event.key) {
    case vk::kEnter:
      return Qt::Key_Return;
    case vk::kUp:
      return Qt::Key_Up;
    case vk::kDown:
      return Qt::Key_Down;
    case controller_key::kLeft:
      return Qt::Key_Left;
    case controller_key::kRight:
      return Qt::Key_Right;
    default:
      return std::nullopt;
  }
}

void sendKey(QWidget& target, QEvent::Type type, Qt::Key key, bool repeat) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
  QApplication::sendEvent(&target, &event);
}

QMenuBar* menuBarOf(QWidget* window) {
  if (window == nullptr) return nullptr;
  return window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

bool inMenus(QWidget* target) {
  return qobject_cast<QMenu*>(target) != nullptr || qobject_cast<QMenuBar*>(target) != nullptr;
}

}  // namespace

QtControllerDelivery::QtControllerDelivery(QtMainWindow& window, QtMenuWindow& menuStrip)
    : window_(window), menuStrip_(menuStrip) {}

void QtControllerDelivery::deliver(const ControllerInput& input) {
  QWidget* target = keyboardTarget();
  if (target == nullptr) return;
  const bool gameHasKeyboard = target == window_.widget();
  if (input.menuBar) {
    if (gameHasKeyboard) {
      openMenuBar();
    } else {
      leaveMenus();
    }
  } else if (gameHasKeyboard) {
    toGame(input);
  } else {
    toWidget(*target, input);
  }
  settleMenuStrip();
}

void QtControllerDelivery::toGame(const ControllerInput& input) {
  // The engine repeats held keys itself, as it does the keyboard's.
  if (input.repeat) return;
  Event event = input.event;
  // A right click is made where the mouse is, as the mouse's own would be.
  if (event.type == EventType::RightDown || event.type == EventType::RightUp) {
    const Point at = window_.cursorPosition();
    event.x = at.x;
    event.y = at.y;
  }
  window_.events().post(event);
}

void QtControllerDelivery::toWidget(QWidget& target, const ControllerInput& input) {
  const std::optional<Qt::Key> key = toolkitKey(input.event);
  if (!key) return;
  const bool down =
      input.event.type == EventType::KeyDown || input.event.type == EventType::RightDown;
  sendKey(target, down ? QEvent::KeyPress : QEvent::KeyRelease, *key, input.repeat);
}

// The first menu opens, as the keyboard's Alt and Down open it; over a full-screen game the
// strip that carries the bar is shown first.
void QtControllerDelivery::openMenuBar() {
  QMenuBar* bar = nullptr;
  if (window_.fullScreen()) {
    menuStrip_.show();
    if (!menuStrip_.visible()) return;
    stripShown_ = true;
    bar = menuBarOf(menuStrip_.widget());
  } else {
    bar = menuBarOf(window_.widget());
  }
  if (bar == nullptr || !bar->isVisible()) return;
  for (QAction* action : bar->actions()) {
    if (action->isVisible() && action->isEnabled()) {
      bar->setActiveAction(action);
      return;
    }
  }
}

// Each Escape backs out of one menu; the last one out of the bar's keyboard mode, which
// gives the keyboard back to the game.
void QtControllerDelivery::leaveMenus() {
  for (int depth = 0; depth < kDeepestMenu; ++depth) {
    QWidget* target = keyboardTarget();
    if (!inMenus(target)) return;
    sendKey(*target, QEvent::KeyPress, Qt::Key_Escape, false);
  }
}

// Once its menus are closed, the strip goes again and the game's window takes the
// keyboard back: with no mouse, nothing else would move it away from the game.
void QtControllerDelivery::settleMenuStrip() {
  if (!stripShown_ || QApplication::activePopupWidget() != nullptr) return;
  QWidget* strip = menuStrip_.widget();
  QWidget* focus = QApplication::focusWidget();
  if (strip != nullptr && focus != nullptr && strip->isAncestorOf(focus)) return;
  stripShown_ = false;
  menuStrip_.hide();
  if (QWidget* game = window_.widget()) game->activateWindow();
}

}  // namespace morvanta
