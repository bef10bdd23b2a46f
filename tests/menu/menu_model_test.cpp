// The menu as plain data: what the bar holds, where shown rows go, which marks survive.

#include "engine/state/menu_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/cp932.h"

namespace morvanta {
namespace {

// Collects one menu level's ids in order, so a whole level can be compared as one vector.
std::vector<int> ids(const std::vector<MenuEntry>& entries) {
  std::vector<int> out;
  for (const MenuEntry& e : entries) out.push_back(e.id);
  return out;
}

// On a missing id the test is marked failed but carries on, reading a static empty entry instead
// of a dangling reference.
const MenuEntry& entry(const std::vector<MenuEntry>& entries, int id) {
  for (const MenuEntry& e : entries) {
    if (e.id == id) return e;
  }
  ADD_FAILURE() << "no entry " << id;
  static const MenuEntry none;
  return none;
}

class MenuModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(menu.build()); }
  MenuTree bar() const { return menu.tree(); }
  // Walks down from the bar one id per step. Each step copies the children out before assigning,
  // because entry returns a reference into entries, and the assignment replaces entries.
  std::vector<MenuEntry> popup(std::initializer_list<int> path) const {
    std::vector<MenuEntry> entries = menu.tree();
    for (int id : path) {
      std::vector<MenuEntry> children = entry(entries, id).children;
      entries = std::move(children);
    }
    return entries;
  }
  MenuModel menu;
};

TEST_F(MenuModelTest, TheBarAtStart) {
  // At start the bar holds three popups: 0, 30 and 4. Ids 21, 22, 23 and 29 appear in no level
  // until their rows are shown.
  EXPECT_EQ(ids(bar()), (std::vector<int>{0, 30, 4}));
  EXPECT_EQ(ids(popup({0})), (std::vector<int>{6, 7, 8, 9}));
  EXPECT_EQ(ids(popup({30})), (std::vector<int>{24, 1, 31, 36, 3}));
  EXPECT_EQ(ids(popup({30, 24})), (std::vector<int>{2, 25}));
  EXPECT_EQ(ids(popup({30, 24, 2})), (std::vector<int>{14, 15, 16, 17}));
  EXPECT_EQ(ids(popup({30, 24, 25})), (std::vector<int>{26, 27}));
  EXPECT_EQ(ids(popup({30, 1})), (std::vector<int>{10, 11, 28, 12, 13}));
  EXPECT_EQ(ids(popup({30, 31})), (std::vector<int>{32, 33, 34, 35}));
  EXPECT_EQ(ids(popup({30, 3})), (std::vector<int>{18, 19}));
  // Help holds only the version item.
  EXPECT_EQ(ids(popup({4})), (std::vector<int>{20}));

  EXPECT_EQ(cp932ToUtf8Lossy(entry(bar(), 30).caption), "オプション(&O)");
  EXPECT_EQ(cp932ToUtf8Lossy(entry(popup({0}), 6).caption), "ロード(&L)...");
  EXPECT_TRUE(entry(popup({0}), 7).separator);
  EXPECT_TRUE(entry(bar(), 0).popup);
  EXPECT_FALSE(entry(popup({0}), 8).popup);
}

TEST_F(MenuModelTest, TheWebPopupAppearsAboveTheVersionItemAndFillsRowByRow) {
  // Row 28 is id 29, the web popup. It goes above id 20 and starts empty.
  menu.setRowVisibility(MenuRowIndex{28}, MenuModel::kShow);
  EXPECT_EQ(ids(popup({4})), (std::vector<int>{29, 20}));
  EXPECT_TRUE(entry(popup({4}), 29).popup);
  EXPECT_TRUE(popup({4, 29}).empty());

  menu.setRowVisibility(MenuRowIndex{22}, MenuModel::kShow);
  EXPECT_EQ(ids(popup({4, 29})), (std::vector<int>{23}));
  // Row 21 is shown after row 22 yet lands before it, because rows take their rank in the popup,
  // not the order they were shown in. Row 20, id 21, goes into Help between the web popup and the
  // version item.
  menu.setRowVisibility(MenuRowIndex{21}, MenuModel::kShow);
  EXPECT_EQ(ids(popup({4, 29})), (std::vector<int>{22, 23}));
  menu.setRowVisibility(MenuRowIndex{20}, MenuModel::kShow);
  EXPECT_EQ(ids(popup({4})), (std::vector<int>{29, 21, 20}));
}

TEST_F(MenuModelTest, RowsShownOutOfOrderTakeTheirRanks) {
  struct Case {
    std::vector<int> removed;  // rows, in this order
    std::vector<int> shown;    // then these, in this order
    std::vector<int> expected;
  };
  // The sound popup: rows 9 (BGM, rank 0), 10 (voice, 1), 27 (effects, 2), 11 (3), 12 (4).
  const Case cases[] = {
      {{27}, {27}, {10, 11, 28, 12, 13}},
      {{9, 10, 27}, {27, 10, 9}, {10, 11, 28, 12, 13}},
      {{9, 10, 27, 11, 12}, {12, 9, 11, 27}, {10, 28, 12, 13}},
      {{9, 10, 27, 11, 12}, {11, 12, 27, 10}, {11, 28, 12, 13}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(menu.build());
    // In the third case, five rows are removed and then 12, 9, 11 and 27 are shown. Row 10 alone
    // stays out, so ids 10, 28, 12 and 13 remain in rank order.
    for (int row : c.removed) menu.setRowVisibility(MenuRowIndex{row}, MenuModel::kRemove);
    for (int row : c.shown) menu.setRowVisibility(MenuRowIndex{row}, MenuModel::kShow);
    EXPECT_EQ(ids(popup({30, 1})), c.expected);
  }
}

TEST_F(MenuModelTest, ARowShownAgainGetsItsMarkBack) {
  menu.setCheckMark(MenuCommandId{10}, true);
  menu.setRowVisibility(MenuRowIndex{9}, MenuModel::kRemove);
  EXPECT_EQ(ids(popup({30, 1})), (std::vector<int>{11, 28, 12, 13}));
  // A removed row reports no check, but it keeps its mark for when it comes back.
  EXPECT_FALSE(menu.isRowChecked(MenuCommandId{10}));
  // Not in the menu: neither the mark nor the flag changes.
  menu.setCheckMark(MenuCommandId{10}, false);
  menu.setRowVisibility(MenuRowIndex{9}, MenuModel::kShow);
  EXPECT_TRUE(menu.isRowChecked(MenuCommandId{10}));
  EXPECT_TRUE(entry(popup({30, 1}), 10).checked);

  menu.setRadioMark(MenuCommandId{15});
  menu.setRowVisibility(MenuRowIndex{14}, MenuModel::kRemove);
  EXPECT_TRUE(menu.isRowSelected(MenuCommandId{15}));
  // A removed radio row stays the selected one. Shown again greyed, it is checked, a radio and
  // greyed all at once.
  menu.setRowVisibility(MenuRowIndex{14}, MenuModel::kShowGreyed);
  const auto speeds = popup({30, 24, 2});
  const MenuEntry& fast = entry(speeds, 15);
  EXPECT_TRUE(fast.checked);
  EXPECT_TRUE(fast.radio);
  EXPECT_TRUE(fast.greyed);
}

TEST_F(MenuModelTest, GreyingAndOtherModes) {
  menu.setRowVisibility(MenuRowIndex{7}, MenuModel::kShowGreyed);
  EXPECT_TRUE(entry(popup({0}), 8).greyed);
  EXPECT_TRUE(menu.rowView(MenuRowIndex{7}).greyed);
  // Mode 3 is not remove, show or show greyed, and the grey stays.
  menu.setRowVisibility(MenuRowIndex{7}, 3);
  EXPECT_TRUE(entry(popup({0}), 8).greyed);
  menu.setRowVisibility(MenuRowIndex{7}, MenuModel::kShow);
  EXPECT_FALSE(entry(popup({0}), 8).greyed);
  // A mode that is none of the three only puts the mark back.
  menu.setRowVisibility(MenuRowIndex{8}, -1);
  EXPECT_EQ(ids(popup({0})), (std::vector<int>{6, 7, 8, 9}));
}

TEST_F(MenuModelTest, RadioMarksMoveWithinTheirGroupOnly) {
  menu.setRadioMark(MenuCommandId{16});
  menu.setRadioMark(MenuCommandId{33});
  // Radio marks move only inside a group: 15 takes the speed mark from 16, while 33 in the effects
  // group keeps its own.
  menu.setRadioMark(MenuCommandId{15});
  EXPECT_TRUE(menu.isRowSelected(MenuCommandId{15}));
  EXPECT_FALSE(menu.isRowSelected(MenuCommandId{16}));
  EXPECT_TRUE(menu.isRowSelected(MenuCommandId{33}));
  EXPECT_TRUE(entry(popup({30, 24, 2}), 15).checked);
  EXPECT_FALSE(entry(popup({30, 24, 2}), 16).checked);
  // Rows of other kinds are not radio rows, and switches are not checked as radios.
  menu.setRadioMark(MenuCommandId{10});
  menu.setRadioMark(MenuCommandId{6});
  EXPECT_FALSE(menu.isRowChecked(MenuCommandId{10}));
  EXPECT_FALSE(menu.isRowSelected(MenuCommandId{10}));
  // Selection and the check flag are held apart: clearing the check on 15 leaves it the selected
  // row.
  menu.setCheckMark(MenuCommandId{15}, false);
  EXPECT_TRUE(menu.isRowSelected(MenuCommandId{15}));
  EXPECT_FALSE(menu.isRowChecked(MenuCommandId{15}));
}

TEST_F(MenuModelTest, UnknownRowsIdentifiersAndModesAreIgnored) {
  const MenuTree before = bar();
  // Every call with an out-of-range row is dropped. Nothing is shown or renamed, the remembered
  // state reads 0, and presence reads false.
  for (int row : {-1, 36, 1000, INT_MIN, INT_MAX}) {
    menu.setRowVisibility(MenuRowIndex{row}, MenuModel::kRemove);
    menu.setRowVisibility(MenuRowIndex{row}, MenuModel::kShow);
    menu.setRowText(MenuRowIndex{row}, "x");
    menu.setRememberedState(MenuRowIndex{row}, 2);
    EXPECT_EQ(menu.rememberedState(MenuRowIndex{row}), 0);
    EXPECT_FALSE(menu.rowView(MenuRowIndex{row}).present);
  }
  // Id 5, which appears in no level of the bar, is treated like the out-of-range ids.
  for (int id : {-1, 5, 37, 99, INT_MAX}) {
    menu.setRadioMark(MenuCommandId{id});
    menu.setCheckMark(MenuCommandId{id}, true);
    EXPECT_FALSE(menu.isRowChecked(MenuCommandId{id}));
    EXPECT_FALSE(menu.isRowSelected(MenuCommandId{id}));
  }
  EXPECT_EQ(bar(), before);
}

TEST_F(MenuModelTest, CaptionsAreCutAtSixtyThreeBytesOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string a63(63, 'a');
  const std::string kana = cp932Text("あ");  // two bytes
  // Worked cuts: 62 'a' plus a two-byte kana is 64 bytes, and the kana would straddle the 63rd
  // byte, so it is dropped. With 61 'a', the kana ends exactly at byte 63, so only the 'b' goes.
  const Case cases[] = {
      {std::string(70, 'a'), a63},
      {a63, a63},
      {std::string(62, 'a') + kana, std::string(62, 'a')},
      {std::string(61, 'a') + kana + "b", std::string(61, 'a') + kana},
      {"\x81", ""},  // a lead byte with nothing after it
      {"", ""},
  };
  for (const Case& c : cases) {
    menu.setRowText(MenuRowIndex{5}, c.text);
    EXPECT_EQ(menu.caption(MenuRowIndex{5}), c.expected);
    EXPECT_EQ(entry(popup({0}), 6).caption, c.expected);
  }
}

TEST_F(MenuModelTest, ACaptionSetWhileHiddenShowsWithTheRow) {
  menu.setRowText(MenuRowIndex{21}, cp932Text("公式サイト"));
  // Row 6 is id 7, the separator. It takes no text, so its caption stays empty.
  menu.setRowText(MenuRowIndex{6}, "separator");
  EXPECT_EQ(menu.caption(MenuRowIndex{6}), "");
  // Row 21's text was stored while both the row and its popup were hidden, and it appears once
  // both are shown.
  menu.setRowVisibility(MenuRowIndex{28}, MenuModel::kShow);
  menu.setRowVisibility(MenuRowIndex{21}, MenuModel::kShow);
  EXPECT_EQ(cp932ToUtf8Lossy(entry(popup({4, 29}), 22).caption), "公式サイト");
}

TEST_F(MenuModelTest, RowsInAHiddenPopupCannotBeReached) {
  menu.setRowVisibility(MenuRowIndex{21}, MenuModel::kShow);
  // A shown row counts as present only while its popup is present too.
  EXPECT_FALSE(menu.rowView(MenuRowIndex{21}).present);
  menu.setRowVisibility(MenuRowIndex{28}, MenuModel::kShow);
  EXPECT_TRUE(menu.rowView(MenuRowIndex{21}).present);
  menu.setRowVisibility(MenuRowIndex{29}, MenuModel::kRemove);  // the Options menu itself
  // Row 14 sits in the Options popup and disappears with it. Row 19, id 20, is in Help and stays.
  EXPECT_FALSE(menu.rowView(MenuRowIndex{14}).present);
  EXPECT_FALSE(menu.rowView(MenuRowIndex{29}).present);
  EXPECT_TRUE(menu.rowView(MenuRowIndex{19}).present);
}

TEST_F(MenuModelTest, DestroyingLeavesNoMenuButKeepsTheRowStates) {
  menu.setRadioMark(MenuCommandId{17});
  menu.setRowText(MenuRowIndex{7}, "X");
  menu.setRememberedState(MenuRowIndex{9}, 2);
  // After destroy, marks still answer, but setRowVisibility and setCheckMark change nothing until
  // build runs again.
  menu.destroy();
  EXPECT_FALSE(menu.exists());
  EXPECT_TRUE(menu.tree().empty());
  EXPECT_TRUE(menu.isRowSelected(MenuCommandId{17}));
  menu.setRowVisibility(MenuRowIndex{7}, MenuModel::kShow);
  menu.setCheckMark(MenuCommandId{10}, true);
  EXPECT_FALSE(menu.isRowChecked(MenuCommandId{10}));
  // Built again with the window: captions and marks start afresh, remembered states stay.
  ASSERT_TRUE(menu.build());
  EXPECT_FALSE(menu.isRowSelected(MenuCommandId{17}));
  EXPECT_EQ(cp932ToUtf8Lossy(menu.caption(MenuRowIndex{7})), "タイトルに戻る(&T)");
  EXPECT_EQ(menu.rememberedState(MenuRowIndex{9}), 2);
}

}  // namespace
}  // namespace morvanta
