#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "platform/menu_tree.h"

class QAction;
class QMenu;
class QMenuBar;

namespace morvanta {

// Keeps a QMenuBar showing a menu tree. When only marks, captions or greying change, the
// existing actions are updated (an open popup stays open); any other change builds the
// bar's menus afresh.
class QtMenuBarMirror {
 public:
  using Chosen = std::function<void(int id)>;

  // The bar must outlive the mirror; `chosen` gets the identifier of a chosen entry.
  QtMenuBarMirror(QMenuBar& bar, Chosen chosen);
  ~QtMenuBarMirror();
  QtMenuBarMirror(const QtMenuBarMirror&) = delete;
  QtMenuBarMirror& operator=(const QtMenuBarMirror&) = delete;

  void show(const MenuTree& tree);

 private:
  void rebuild(const MenuTree& tree);
  void clear();
  void fill(QMenu& menu, const std::vector<MenuEntry>& entries);
  QAction* add(QMenu& menu, const MenuEntry& entry);
  void update(const std::vector<MenuEntry>& entries, std::size_t& next);

  QMenuBar& bar_;
  Chosen chosen_;
  MenuTree shown_;
  // Every entry's action in the order of a depth-first walk of the tree.
  std::vector<QPointer<QAction>> actions_;
  std::vector<QPointer<QMenu>> menus_;  // the bar's own popups
};

// Whether two trees differ only in what update() can change in place.
bool sameMenuShape(const std::vector<MenuEntry>& a, const std::vector<MenuEntry>& b);

}  // namespace morvanta
