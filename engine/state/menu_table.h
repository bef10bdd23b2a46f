#pragma once
// The one table the whole menu is made from: 36 rows, each with the row that holds it,
// its command identifier, caption, rank among its siblings, mark group and whether it is
// shown from the start. Scenario commands address rows by index, window messages by id.

#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace morvanta {

// A game names a row by its place in the table, a window's message by the row's command
// identifier; the two numbers differ for most rows, so each has a type of its own.
struct MenuRowIndex {
  int value;
  auto operator<=>(const MenuRowIndex&) const = default;
};

struct MenuCommandId {
  int value;
  auto operator<=>(const MenuCommandId&) const = default;
};

constexpr int kMenuRowCount = 36;
constexpr MenuCommandId kOnTheBar{-1};

// How a row's mark works.
enum MenuGroup : int {
  kPlainRow = 0,
  kSwitchRow = 1,  // check mark
  kSpeedRow = 2,   // radio groups from here on
  kDisplayRow = 3,
  kSkipRow = 4,
  kEffectModeRow = 5,
};

struct MenuRow {
  MenuCommandId parent;      // the row whose popup holds this one, or kOnTheBar
  MenuCommandId id;          // what choosing the row posts
  std::string_view caption;  // UTF-8 here, CP932 in the menu; empty for a separator
  int position;              // rank among the rows of the same parent
  int group;                 // MenuGroup
  bool atStart;              // shown when the menu is built

  bool separator() const { return caption.empty(); }
  bool radio() const { return group >= kSpeedRow && group <= kEffectModeRow; }
};

const std::array<MenuRow, kMenuRowCount>& menuRows();
bool isMenuRow(MenuRowIndex row);
// A row of the table; `row` must be one (isMenuRow).
const MenuRow& menuRow(MenuRowIndex row);
// The row with this command identifier, if any.
std::optional<MenuRowIndex> menuRowOf(MenuCommandId id);

}  // namespace morvanta
