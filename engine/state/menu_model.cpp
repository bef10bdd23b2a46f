/*
 * Keeps the menu bar as vectors of items. menus_[0] is the bar, and each later menu is a popup
 * that its owning row and its items both refer to by index. build makes one popup per parent row
 * and inserts the rows shown from the start. setRowVisibility later inserts and removes items,
 * placing each among its siblings by table rank. Each row's RowState outlives its item, so its
 * caption and selected flag come back when the row is inserted again. tree and rowView read the
 * result for the windows.
 */
#include "engine/state/menu_model.h"

#include <algorithm>
#include <utility>

#include "common/cp932.h"

namespace morvanta {

bool MenuModel::build() {
  // Old menus are discarded here, and every row's popup index is reset below so that none points
  // into them.
  menus_.assign(1, Menu{});
  for (int r = 0; r < kMenuRowCount; ++r) {
    RowState& kept = state(MenuRowIndex{r});
    kept.popup.reset();
    // Captions go back to the table's text, dropping earlier setRowText changes; remembered states
    // are left alone.
    kept.caption = cp932Text(menuRow(MenuRowIndex{r}).caption);
    kept.selected = false;
  }
  for (const MenuRow& row : menuRows()) {
    if (row.parent == kOnTheBar) continue;
    const std::optional<MenuRowIndex> parent = menuRowOf(row.parent);
    // A parent id not in the table gets no popup, so its child rows have no holder and are never
    // inserted.
    if (!parent) continue;
    RowState& owner = state(*parent);
    // One popup per parent, however many rows it holds.
    if (!owner.popup) {
      owner.popup = menus_.size();
      menus_.emplace_back();
    }
  }
  for (int r = 0; r < kMenuRowCount; ++r) {
    const MenuRowIndex row{r};
    // Rows are inserted in table order; holder returns null for a row whose parent has no popup.
    if (!menuRow(row).atStart) continue;
    if (Menu* into = holder(row)) insert(row, *into);
  }
  // Always true.
  return true;
}

void MenuModel::destroy() {
  menus_.clear();
  // The popup indices would point into menus that no longer exist; captions and selected flags are
  // kept.
  for (RowState& kept : rows_) kept.popup.reset();
}

MenuModel::Menu* MenuModel::holder(MenuRowIndex row) {
  return const_cast<Menu*>(std::as_const(*this).holder(row));
}

const MenuModel::Menu* MenuModel::holder(MenuRowIndex row) const {
  // Null for a row outside the table, while the menus do not exist, or when the parent row is
  // unknown or has no popup.
  if (!isMenuRow(row) || menus_.empty()) return nullptr;
  const MenuCommandId parent = menuRow(row).parent;
  if (parent == kOnTheBar) return &menus_.front();
  const std::optional<MenuRowIndex> owner = menuRowOf(parent);
  if (!owner || !state(*owner).popup) return nullptr;
  return &menus_[*state(*owner).popup];
}

MenuModel::Item* MenuModel::item(MenuRowIndex row) {
  return const_cast<Item*>(std::as_const(*this).item(row));
}

const MenuModel::Item* MenuModel::item(MenuRowIndex row) const {
  const Menu* menu = holder(row);
  if (menu == nullptr) return nullptr;
  const MenuCommandId id = menuRow(row).id;
  // The item is found by command id in the row's holder; the first match is taken.
  const auto found =
      std::find_if(menu->begin(), menu->end(), [id](const Item& i) { return i.id == id; });
  return found == menu->end() ? nullptr : &*found;
}

bool MenuModel::contains(const Menu& menu, MenuCommandId id) {
  return std::any_of(menu.begin(), menu.end(), [id](const Item& i) { return i.id == id; });
}

// Rows are walked in table order; of the siblings ranked before this row, as many are
// looked at as its rank says, and those already in the menu count.
std::size_t MenuModel::insertionPosition(MenuRowIndex row, const Menu& into) const {
  // Example: a row ranked 3 considers the first three siblings ranked lower, in table order; if
  // two of them are in the menu, it goes at index 2. The result is clamped to the menu's size.
  const MenuRow& self = menuRow(row);
  int considered = 0;
  std::size_t position = 0;
  for (const MenuRow& other : menuRows()) {
    if (considered >= self.position) break;
    if (other.parent != self.parent || other.position >= self.position) continue;
    ++considered;
    if (contains(into, other.id)) ++position;
  }
  return std::min(position, into.size());
}

void MenuModel::insert(MenuRowIndex row, Menu& into) {
  const MenuRow& source = menuRow(row);
  Item added;
  added.id = source.id;
  added.separator = source.separator();
  if (!added.separator) added.caption = state(row).caption;
  // A row that owns a popup gets an item that opens it.
  added.submenu = state(row).popup;
  const auto at = into.begin() + std::ptrdiff_t(insertionPosition(row, into));
  into.insert(at, std::move(added));
}

void MenuModel::setRadioMark(MenuCommandId id) {
  const std::optional<MenuRowIndex> chosen = menuRowOf(id);
  // Unknown ids and rows that are not radio rows are ignored.
  if (!chosen || !menuRow(*chosen).radio()) return;
  const int group = menuRow(*chosen).group;
  for (int r = 0; r < kMenuRowCount; ++r) {
    const MenuRowIndex row{r};
    if (menuRow(row).group != group) continue;
    const bool on = row == *chosen;
    if (Item* shown = item(row)) {
      shown->radio = true;
      shown->caption = state(row).caption;
      shown->checked = on;
    }
    // Every row with the group's number gets its selected flag, even when it is not in the menu;
    // rows that are shown also get the radio style and their kept caption.
    state(row).selected = on;
  }
}

void MenuModel::setCheckMark(MenuCommandId id, bool on) {
  const std::optional<MenuRowIndex> row = menuRowOf(id);
  if (!row || menuRow(*row).group != kSwitchRow) return;
  Item* shown = item(*row);
  // Unlike a radio row, a switch row not in the menu keeps its old selected flag.
  if (shown == nullptr) return;
  shown->checked = on;
  state(*row).selected = on;
}

bool MenuModel::isRowChecked(MenuCommandId id) const {
  const std::optional<MenuRowIndex> row = menuRowOf(id);
  if (!row || menuRow(*row).group != kSwitchRow) return false;
  const Item* shown = item(*row);
  return shown != nullptr && shown->checked;
}

bool MenuModel::isRowSelected(MenuCommandId id) const {
  const std::optional<MenuRowIndex> row = menuRowOf(id);
  return row && menuRow(*row).radio() && state(*row).selected;
}

void MenuModel::setRowVisibility(MenuRowIndex row, int mode) {
  Menu* menu = holder(row);
  if (menu == nullptr) return;
  Item* shown = item(row);
  // A mode other than the three leaves the item as it is, but still reapplies the mark below.
  if (mode == kShow || mode == kShowGreyed) {
    if (shown == nullptr) {
      // The item comes back at its ranked position, with the caption kept in its RowState.
      insert(row, *menu);
      shown = item(row);
    }
    shown->greyed = mode == kShowGreyed;
  } else if (mode == kRemove && shown != nullptr) {
    const MenuCommandId id = menuRow(row).id;
    std::erase_if(*menu, [id](const Item& i) { return i.id == id; });
  }
  // The mark comes back with the row, whatever the mode.
  const MenuRow& source = menuRow(row);
  // After a removal setCheckMark finds no item and changes nothing, while setRadioMark still
  // updates the group's selected flags.
  if (source.group == kSwitchRow) setCheckMark(source.id, state(row).selected);
  if (source.radio() && state(row).selected) setRadioMark(source.id);
}

void MenuModel::setRowText(MenuRowIndex row, std::string_view cp932) {
  if (!isMenuRow(row) || menuRow(row).separator()) return;
  // The caption is kept even while the row is not shown, so it appears when the row is inserted.
  state(row).caption = cutToBytes(cp932, kCaptionLimit);
  if (Item* shown = item(row)) shown->caption = state(row).caption;
}

int MenuModel::rememberedState(MenuRowIndex row) const {
  return isMenuRow(row) ? state(row).remembered : 0;
}

void MenuModel::setRememberedState(MenuRowIndex row, int remembered) {
  if (isMenuRow(row)) state(row).remembered = remembered;
}

bool MenuModel::selected(MenuRowIndex row) const {
  return isMenuRow(row) && state(row).selected;
}

std::string MenuModel::caption(MenuRowIndex row) const {
  return isMenuRow(row) ? state(row).caption : std::string();
}

MenuTree MenuModel::entries(const Menu& menu) const {
  MenuTree out;
  out.reserve(menu.size());
  for (const Item& i : menu) {
    MenuEntry entry{i.id.value, i.separator, i.caption, i.checked, i.radio, i.greyed, false, {}};
    // Popups are expanded recursively into children, so the tree is the whole bar.
    if (i.submenu) {
      entry.popup = true;
      entry.children = entries(menus_[*i.submenu]);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

MenuTree MenuModel::tree() const {
  // Empty while the menus do not exist.
  return menus_.empty() ? MenuTree{} : entries(menus_.front());
}

// A linear search that compares each row's popup by address.
std::optional<MenuRowIndex> MenuModel::ownerRow(const Menu& menu) const {
  for (int r = 0; r < kMenuRowCount; ++r) {
    const auto& popup = state(MenuRowIndex{r}).popup;
    if (popup && &menus_[*popup] == &menu) return MenuRowIndex{r};
  }
  return std::nullopt;
}

MenuModel::RowView MenuModel::rowView(MenuRowIndex row) const {
  const Item* shown = item(row);
  // A row not in any menu reads as absent, unchecked and not greyed.
  if (shown == nullptr) return {};
  RowView view{true, shown->checked, shown->greyed};
  // A row inside a popup that is not itself in the menu cannot be reached.
  for (MenuRowIndex r = row;;) {
    const Menu* menu = holder(r);
    if (menu == &menus_.front()) return view;
    const std::optional<MenuRowIndex> owner = menu ? ownerRow(*menu) : std::nullopt;
    if (!owner || item(*owner) == nullptr) {
      view.present = false;
      return view;
    }
    r = *owner;
  }
}

}  // namespace morvanta
