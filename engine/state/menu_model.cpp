#include "engine/state/menu_model.h"

#include <algorithm>
#include <utility>

#include "common/cp932.h"

namespace morvanta {
namespace {

const MenuRow& rowAt(int row) {
  return menuRows()[std::size_t(row)];
}

}  // namespace

bool MenuModel::build() {
  menus_.assign(1, Menu{});
  for (int r = 0; r < kMenuRowCount; ++r) {
    rows_[std::size_t(r)].popup.reset();
    rows_[std::size_t(r)].caption = cp932Text(rowAt(r).caption);
    rows_[std::size_t(r)].selected = false;
  }
  for (const MenuRow& row : menuRows()) {
    if (row.parent == kOnTheBar) continue;
    const std::optional<int> parent = menuRowOf(row.parent);
    if (!parent) continue;
    RowState& owner = rows_[std::size_t(*parent)];
    if (!owner.popup) {
      owner.popup = menus_.size();
      menus_.emplace_back();
    }
  }
  for (int r = 0; r < kMenuRowCount; ++r) {
    if (!rowAt(r).atStart) continue;
    if (Menu* into = holder(r)) insert(r, *into);
  }
  return true;
}

void MenuModel::destroy() {
  menus_.clear();
  for (RowState& state : rows_) state.popup.reset();
}

MenuModel::Menu* MenuModel::holder(int row) {
  return const_cast<Menu*>(std::as_const(*this).holder(row));
}

const MenuModel::Menu* MenuModel::holder(int row) const {
  if (!validRow(row) || menus_.empty()) return nullptr;
  const int parent = rowAt(row).parent;
  if (parent == kOnTheBar) return &menus_.front();
  const std::optional<int> owner = menuRowOf(parent);
  if (!owner || !rows_[std::size_t(*owner)].popup) return nullptr;
  return &menus_[*rows_[std::size_t(*owner)].popup];
}

MenuModel::Item* MenuModel::item(int row) {
  return const_cast<Item*>(std::as_const(*this).item(row));
}

const MenuModel::Item* MenuModel::item(int row) const {
  const Menu* menu = holder(row);
  if (menu == nullptr) return nullptr;
  const int id = rowAt(row).id;
  const auto found =
      std::find_if(menu->begin(), menu->end(), [id](const Item& i) { return i.id == id; });
  return found == menu->end() ? nullptr : &*found;
}

bool MenuModel::contains(const Menu& menu, int id) {
  return std::any_of(menu.begin(), menu.end(), [id](const Item& i) { return i.id == id; });
}

// Rows are walked in table order; of the siblings ranked before this row, as many are
// looked at as its rank says, and those already in the menu count.
std::size_t MenuModel::insertionPosition(int row, const Menu& into) const {
  const MenuRow& self = rowAt(row);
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

void MenuModel::insert(int row, Menu& into) {
  const MenuRow& source = rowAt(row);
  Item added;
  added.id = source.id;
  added.separator = source.separator();
  if (!added.separator) added.caption = rows_[std::size_t(row)].caption;
  added.submenu = rows_[std::size_t(row)].popup;
  const auto at = into.begin() + std::ptrdiff_t(insertionPosition(row, into));
  into.insert(at, std::move(added));
}

void MenuModel::setRadioMark(int id) {
  const std::optional<int> chosen = menuRowOf(id);
  if (!chosen || !rowAt(*chosen).radio()) return;
  const int group = rowAt(*chosen).group;
  for (int r = 0; r < kMenuRowCount; ++r) {
    if (rowAt(r).group != group) continue;
    const bool on = r == *chosen;
    if (Item* shown = item(r)) {
      shown->radio = true;
      shown->caption = rows_[std::size_t(r)].caption;
      shown->checked = on;
    }
    rows_[std::size_t(r)].selected = on;
  }
}

void MenuModel::setCheckMark(int id, bool on) {
  const std::optional<int> row = menuRowOf(id);
  if (!row || rowAt(*row).group != kSwitchRow) return;
  Item* shown = item(*row);
  if (shown == nullptr) return;
  shown->checked = on;
  rows_[std::size_t(*row)].selected = on;
}

bool MenuModel::isRowChecked(int id) const {
  const std::optional<int> row = menuRowOf(id);
  if (!row || rowAt(*row).group != kSwitchRow) return false;
  const Item* shown = item(*row);
  return shown != nullptr && shown->checked;
}

bool MenuModel::isRowSelected(int id) const {
  const std::optional<int> row = menuRowOf(id);
  return row && rowAt(*row).radio() && rows_[std::size_t(*row)].selected;
}

void MenuModel::setRowVisibility(int row, int mode) {
  Menu* menu = holder(row);
  if (menu == nullptr) return;
  Item* shown = item(row);
  if (mode == kShow || mode == kShowGreyed) {
    if (shown == nullptr) {
      insert(row, *menu);
      shown = item(row);
    }
    shown->greyed = mode == kShowGreyed;
  } else if (mode == kRemove && shown != nullptr) {
    const int id = rowAt(row).id;
    std::erase_if(*menu, [id](const Item& i) { return i.id == id; });
  }
  // The mark comes back with the row, whatever the mode.
  const RowState& state = rows_[std::size_t(row)];
  if (rowAt(row).group == kSwitchRow) setCheckMark(rowAt(row).id, state.selected);
  if (rowAt(row).radio() && state.selected) setRadioMark(rowAt(row).id);
}

void MenuModel::setRowText(int row, std::string_view cp932) {
  if (!validRow(row) || rowAt(row).separator()) return;
  rows_[std::size_t(row)].caption = cutToBytes(cp932, kCaptionLimit);
  if (Item* shown = item(row)) shown->caption = rows_[std::size_t(row)].caption;
}

int MenuModel::rememberedState(int row) const {
  return validRow(row) ? rows_[std::size_t(row)].remembered : 0;
}

void MenuModel::setRememberedState(int row, int state) {
  if (validRow(row)) rows_[std::size_t(row)].remembered = state;
}

bool MenuModel::selected(int row) const {
  return validRow(row) && rows_[std::size_t(row)].selected;
}

std::string MenuModel::caption(int row) const {
  return validRow(row) ? rows_[std::size_t(row)].caption : std::string();
}

MenuTree MenuModel::entries(const Menu& menu) const {
  MenuTree out;
  out.reserve(menu.size());
  for (const Item& i : menu) {
    MenuEntry entry{i.id, i.separator, i.caption, i.checked, i.radio, i.greyed, false, {}};
    if (i.submenu) {
      entry.popup = true;
      entry.children = entries(menus_[*i.submenu]);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

MenuTree MenuModel::tree() const {
  return menus_.empty() ? MenuTree{} : entries(menus_.front());
}

std::optional<int> MenuModel::ownerRow(const Menu& menu) const {
  for (int r = 0; r < kMenuRowCount; ++r) {
    const auto& popup = rows_[std::size_t(r)].popup;
    if (popup && &menus_[*popup] == &menu) return r;
  }
  return std::nullopt;
}

MenuModel::RowView MenuModel::rowView(int row) const {
  const Item* shown = item(row);
  if (shown == nullptr) return {};
  RowView view{true, shown->checked, shown->greyed};
  // A row inside a popup that is not itself in the menu cannot be reached.
  for (int r = row;;) {
    const Menu* menu = holder(r);
    if (menu == &menus_.front()) return view;
    const std::optional<int> owner = menu ? ownerRow(*menu) : std::nullopt;
    if (!owner || item(*owner) == nullptr) {
      view.present = false;
      return view;
    }
    r = *owner;
  }
}

}  // namespace morvanta
