#include "platform/qt/qt_menu_bar.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "platform/qt/qt_text.h"

namespace morvanta {
namespace {

void applyState(QAction& action, const MenuEntry& entry) {
  if (entry.separator) return;
  action.setText(qtTextFromCp932(entry.caption));
  // A mark shows only on rows that have one, as on the desktop the games were made for.
  action.setCheckable(entry.checked || entry.radio);
  action.setChecked(entry.checked);
  action.setEnabled(!entry.greyed);
}

}  // namespace

bool sameMenuShape(const std::vector<MenuEntry>& a, const std::vector<MenuEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].separator != b[i].separator || a[i].popup != b[i].popup ||
        a[i].radio != b[i].radio || !sameMenuShape(a[i].children, b[i].children)) {
      return false;
    }
  }
  return true;
}

QtMenuBarMirror::QtMenuBarMirror(QMenuBar& bar, Chosen chosen)
    : bar_(bar), chosen_(std::move(chosen)) {}

QtMenuBarMirror::~QtMenuBarMirror() = default;

void QtMenuBarMirror::show(const MenuTree& tree) {
  if (tree == shown_ && !actions_.empty()) return;
  if (!actions_.empty() && sameMenuShape(tree, shown_)) {
    std::size_t next = 0;
    update(tree, next);
  } else {
    rebuild(tree);
  }
  shown_ = tree;
}

void QtMenuBarMirror::clear() {
  bar_.clear();
  // A popup may be open, or its action on the call stack: let Qt delete it when idle.
  for (const QPointer<QMenu>& menu : menus_) {
    if (menu) menu->deleteLater();
  }
  menus_.clear();
  actions_.clear();
}

void QtMenuBarMirror::rebuild(const MenuTree& tree) {
  clear();
  for (const MenuEntry& entry : tree) {
    if (entry.popup) {
      auto* menu = new QMenu(&bar_);
      menus_.emplace_back(menu);
      QAction* action = menu->menuAction();
      // Captioned before it joins the bar, which takes its access key from the caption.
      applyState(*action, entry);
      bar_.addAction(action);
      actions_.emplace_back(action);
      fill(*menu, entry.children);
    } else if (entry.separator) {
      actions_.emplace_back(bar_.addSeparator());
    } else {
      QAction* action = bar_.addAction(QString());
      applyState(*action, entry);
      const int id = entry.id;
      QObject::connect(action, &QAction::triggered, &bar_, [this, id] { chosen_(id); });
      actions_.emplace_back(action);
    }
  }
}

QAction* QtMenuBarMirror::add(QMenu& menu, const MenuEntry& entry) {
  if (entry.separator) return menu.addSeparator();
  if (entry.popup) {
    QMenu* sub = menu.addMenu(QString());
    applyState(*sub->menuAction(), entry);
    fill(*sub, entry.children);
    return sub->menuAction();
  }
  QAction* action = menu.addAction(QString());
  applyState(*action, entry);
  const int id = entry.id;
  QObject::connect(action, &QAction::triggered, &bar_, [this, id] { chosen_(id); });
  return action;
}

void QtMenuBarMirror::fill(QMenu& menu, const std::vector<MenuEntry>& entries) {
  QActionGroup* radios = nullptr;
  for (const MenuEntry& entry : entries) {
    // Depth-first: the entry's own action goes before those of its popup.
    const std::size_t slot = actions_.size();
    actions_.emplace_back();
    QAction* action = add(menu, entry);
    actions_[slot] = action;
    if (entry.radio) {
      // Radio rows draw a bullet; the engine decides which one holds it.
      if (radios == nullptr) {
        radios = new QActionGroup(&menu);
        radios->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      radios->addAction(action);
    }
  }
}

void QtMenuBarMirror::update(const std::vector<MenuEntry>& entries, std::size_t& next) {
  for (const MenuEntry& entry : entries) {
    const QPointer<QAction>& action = actions_[next++];
    if (action) applyState(*action, entry);
    if (entry.popup) update(entry.children, next);
  }
}

}  // namespace morvanta
