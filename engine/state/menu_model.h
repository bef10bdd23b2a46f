#pragma once
// The menu bar as plain data: the menus the table builds (the bar and one popup per row
// that holds others), the items in them with their marks, and per row what survives the
// row's removal (caption, selected flag, remembered state). Windows only mirror it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/menu_table.h"
#include "platform/menu_tree.h"

namespace morvanta {

class MenuModel {
 public:
  // A caption holds at most this many bytes (one more for the terminator in the original).
  static constexpr std::size_t kCaptionLimit = 63;

  // Visibility modes of setRowVisibility.
  static constexpr int kShow = 0;
  static constexpr int kRemove = 1;
  static constexpr int kShowGreyed = 2;

  // What the player sees of a row: whether it can be reached from the bar, its mark, and
  // whether it is greyed.
  struct RowView {
    bool present = false;
    bool checked = false;
    bool greyed = false;
  };

  // Makes the bar and the popups, copies the captions, clears the selected flags and
  // inserts the rows shown from the start. Remembered states are kept.
  bool build();
  // The bar and every popup go; the rows keep their captions and flags.
  void destroy();
  bool exists() const { return !menus_.empty(); }

  void setRadioMark(MenuCommandId id);
  void setCheckMark(MenuCommandId id, bool on);
  // The check mark of a switch row as the menu shows it; false when the row is not in it.
  bool isRowChecked(MenuCommandId id) const;
  // The selected flag of a radio row, kept while the row is not in the menu.
  bool isRowSelected(MenuCommandId id) const;
  void setRowVisibility(MenuRowIndex row, int mode);
  void setRowText(MenuRowIndex row, std::string_view cp932);

  int rememberedState(MenuRowIndex row) const;
  void setRememberedState(MenuRowIndex row, int remembered);
  bool selected(MenuRowIndex row) const;
  std::string caption(MenuRowIndex row) const;

  MenuTree tree() const;
  RowView rowView(MenuRowIndex row) const;

 private:
  struct Item {
    MenuCommandId id{0};
    bool separator = false;
    std::string caption;
    std::optional<std::size_t> submenu;
    bool checked = false;
    bool greyed = false;
    bool radio = false;
  };
  using Menu = std::vector<Item>;
  struct RowState {
    std::optional<std::size_t> popup;
    std::string caption;
    bool selected = false;
    int remembered = 0;
  };

  // What is kept of a row of the table (isMenuRow).
  RowState& state(MenuRowIndex row) { return rows_[std::size_t(row.value)]; }
  const RowState& state(MenuRowIndex row) const { return rows_[std::size_t(row.value)]; }
  // The menu that holds the row's item, if the menus exist.
  Menu* holder(MenuRowIndex row);
  const Menu* holder(MenuRowIndex row) const;
  Item* item(MenuRowIndex row);
  const Item* item(MenuRowIndex row) const;
  void insert(MenuRowIndex row, Menu& into);
  std::size_t insertionPosition(MenuRowIndex row, const Menu& into) const;
  static bool contains(const Menu& menu, MenuCommandId id);
  MenuTree entries(const Menu& menu) const;
  std::optional<MenuRowIndex> ownerRow(const Menu& menu) const;

  std::vector<Menu> menus_;  // the bar first, then the popups
  std::array<RowState, kMenuRowCount> rows_{};
};

}  // namespace morvanta
