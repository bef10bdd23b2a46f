/*
 * Holds the fixed 36-row menu table and answers lookups into it, either by a row's place in the
 * table or by its command identifier. Rows point at their parent by command identifier rather than
 * by index. Building the menu tree therefore needs menuRowOf to turn a parent identifier into the
 * row that holds it.
 */
#include "engine/state/menu_table.h"

namespace morvanta {
namespace {

// The order here is the index that scenario commands use. A parent of {30} names the row whose id
// is 30, which sits at index 29, not the row at index 30. The ids run from 0 to 36 without 5, and
// each appears once.
constexpr std::array<MenuRow, kMenuRowCount> kRows{{
    {kOnTheBar, {0}, "ファイル(&F)", 0, kPlainRow, true},
    {{30}, {24}, "メッセージ設定(&M)", 0, kPlainRow, true},
    {{30}, {1}, "サウンド設定(&S)", 1, kPlainRow, true},
    {{30}, {3}, "ディスプレイモード(&D)", 4, kPlainRow, true},
    {kOnTheBar, {4}, "ヘルプ(&H)", 2, kPlainRow, true},
    {{0}, {6}, "ロード(&L)...", 0, kPlainRow, true},
    {{0}, {7}, "", 1, kPlainRow, true},
    {{0}, {8}, "タイトルに戻る(&T)", 2, kPlainRow, true},
    {{0}, {9}, "終了(&X)", 3, kPlainRow, true},
    {{1}, {10}, "BGM(&B)", 0, kSwitchRow, true},
    {{1}, {11}, "キャラクターボイス(&V)", 1, kSwitchRow, true},
    {{1}, {12}, "", 3, kPlainRow, true},
    {{1}, {13}, "ボリュームバランス調整(&A)...", 4, kPlainRow, true},
    {{2}, {14}, "ノーウェイト(&N)", 0, kSpeedRow, true},
    {{2}, {15}, "速い(&F)", 1, kSpeedRow, true},
    {{2}, {16}, "普通(&M)", 2, kSpeedRow, true},
    {{2}, {17}, "遅い(&S)", 3, kSpeedRow, true},
    {{3}, {18}, "ウィンドウモード(&W)", 0, kDisplayRow, true},
    {{3}, {19}, "フルスクリーンモード(&F)", 1, kDisplayRow, true},
    {{4}, {20}, "バージョン情報(&V)...", 2, kPlainRow, true},
    {{4}, {21}, "", 1, kPlainRow, false},
    {{29}, {22}, "メーカー Webページ", 2, kPlainRow, false},
    {{29}, {23}, "morvanta サポートWebページ", 3, kPlainRow, false},
    {{24}, {2}, "メッセージ速度(&M)", 0, kPlainRow, true},
    {{24}, {25}, "スキップモード(&S)", 1, kPlainRow, true},
    {{25}, {26}, "既読のみスキップ(&R)", 0, kSkipRow, true},
    {{25}, {27}, "未読もスキップ(&A)", 1, kSkipRow, true},
    {{1}, {28}, "効果音(&S)", 2, kSwitchRow, true},
    {{4}, {29}, "Webページ(&W)", 0, kSwitchRow, false},
    {kOnTheBar, {30}, "オプション(&O)", 1, kPlainRow, true},
    {{30}, {31}, "画像効果設定(&E)", 2, kPlainRow, true},
    {{31}, {32}, "画像効果なし(&A)", 0, kEffectModeRow, true},
    {{31}, {33}, "クリック時／メッセージスキップ時スキップ(&M)", 1, kEffectModeRow, true},
    {{31}, {34}, "クリック時のみスキップ(&S)", 2, kEffectModeRow, true},
    {{31}, {35}, "スキップしない(&N)", 3, kEffectModeRow, true},
    {{30}, {36}, "", 3, kPlainRow, true},
}};

}  // namespace

const std::array<MenuRow, kMenuRowCount>& menuRows() {
  return kRows;
}

bool isMenuRow(MenuRowIndex row) {
  return row.value >= 0 && row.value < kMenuRowCount;
}

const MenuRow& menuRow(MenuRowIndex row) {
  return kRows[std::size_t(row.value)];
}

// Scans in table order and returns the first row with the id. For example, id 2 gives index 23,
// while id 5 and kOnTheBar match no row and give nullopt.
std::optional<MenuRowIndex> menuRowOf(MenuCommandId id) {
  for (int r = 0; r < kMenuRowCount; ++r) {
    if (kRows[std::size_t(r)].id == id) return MenuRowIndex{r};
  }
  return std::nullopt;
}

}  // namespace morvanta
