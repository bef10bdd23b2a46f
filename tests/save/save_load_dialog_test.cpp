// The save/load dialog's logic without widgets: its list, the enabling of its action,
// what saving and loading do, and the failure boxes.

#include "engine/dialogs/save_load_dialog.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "engine/saves/game_save.h"
#include "engine/state/engine.h"
#include "formats/game_save_format.h"
#include "platform/headless/headless_platform.h"
#include "save/dialog_control.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

using Dialog = SaveLoadDialog;

// Fixture: slot 1 holds a save with comment "abc", Game.msd as its scenario and integer 5 = 55, so
// a load shows as that variable changing.
class SaveLoadDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.gameDir = game.dir();
    engine.caption = cp932Text("テスト");
    std::filesystem::create_directories(game.path("SaveData"));
    game.writeScenario("Game.msd", "SetVar @1, 1\n");
    engine.scenario.currentName = "Game.msd";
    GameSaveRecord save;
    save.heading = {"abc", {2003, 7, 9, 5, 4, 3}};
    save.scenarioName = "Game.msd";
    save.ints[5] = 55;
    game.writeBytes("SaveData/Save01.dat", encodeGameSave(save).value());
  }
  static std::string utf8(const std::string& cp932) { return cp932ToUtf8Lossy(cp932); }
  std::vector<RecordedMessageBox> boxes() { return platform.messageBoxes().shown(); }

  GameFolder game;
  HeadlessPlatform platform;
  Engine engine{platform};
  GameSaveSlots slots{engine};
};

TEST_F(SaveLoadDialogTest, ListsEverySlotFromSlotOne) {
  Dialog dialog(engine, SaveLoadMode::Load, slots);
  const auto list = controlOf(dialog, Dialog::kSlotList);
  ASSERT_EQ(list.items.size(), 20u);
  EXPECT_EQ(utf8(list.items[0]), "2003/07/09 05:04:03　abc");
  EXPECT_EQ(list.items[1], "(no data)");
  // -1 means no row is chosen when the dialog opens.
  EXPECT_EQ(list.selected, -1);
  engine.saveSlotCount = 100;
  EXPECT_EQ(controlOf(Dialog(engine, SaveLoadMode::Load, slots), Dialog::kSlotList).items.size(),
            100u);
  // A very large slot count is capped at 9999 entries.
  engine.saveSlotCount = 2'000'000'000;
  EXPECT_EQ(controlOf(Dialog(engine, SaveLoadMode::Load, slots), Dialog::kSlotList).items.size(),
            9999u);
}

TEST_F(SaveLoadDialogTest, ModesSetTitleButtonAndCommentField) {
  Dialog load(engine, SaveLoadMode::Load, slots);
  Dialog save(engine, SaveLoadMode::Save, slots);
  EXPECT_EQ(utf8(load.caption()), "ロード");
  EXPECT_EQ(utf8(save.caption()), "セーブ");
  EXPECT_EQ(utf8(controlOf(load, Dialog::kActionButton).text), "ロード");
  EXPECT_EQ(utf8(controlOf(save, Dialog::kActionButton).text), "セーブ");
  EXPECT_EQ(utf8(controlOf(save, Dialog::kCloseButton).text), "閉じる");
  EXPECT_TRUE(controlOf(load, Dialog::kCommentField).readOnly);
  EXPECT_FALSE(controlOf(save, Dialog::kCommentField).readOnly);
  // The comment field takes at most 58 bytes; the load dialog's field is read-only.
  EXPECT_EQ(controlOf(save, Dialog::kCommentField).maxBytes, 58);
  EXPECT_TRUE(controlOf(load, Dialog::kSlotList).focused);
  EXPECT_TRUE(controlOf(save, Dialog::kCommentField).focused);
  EXPECT_FALSE(controlOf(load, Dialog::kActionButton).enabled);
  EXPECT_FALSE(controlOf(save, Dialog::kActionButton).enabled);
}

TEST_F(SaveLoadDialogTest, LoadModeEnablesLoadOnlyForUsedSlotsAndShowsTheirText) {
  Dialog dialog(engine, SaveLoadMode::Load, slots);
  // Row 1 is empty: the action stays disabled and the field shows "(no data)".
  dialog.select(Dialog::kSlotList, 1);
  EXPECT_FALSE(controlOf(dialog, Dialog::kActionButton).enabled);
  EXPECT_EQ(controlOf(dialog, Dialog::kCommentField).text, "(no data)");
  dialog.press(kActionControl);
  EXPECT_FALSE(dialog.finished()) << "a disabled button does nothing";
  dialog.select(Dialog::kSlotList, 0);
  EXPECT_TRUE(controlOf(dialog, Dialog::kActionButton).enabled);
  EXPECT_EQ(utf8(controlOf(dialog, Dialog::kCommentField).text), "2003/07/09 05:04:03　abc");
  // Load mode's field is read-only, so the edit leaves the slot's text.
  dialog.editText(kCommentControl, "typed");
  EXPECT_EQ(utf8(controlOf(dialog, Dialog::kCommentField).text), "2003/07/09 05:04:03　abc");
  dialog.press(Dialog::kActionButton);
  EXPECT_TRUE(dialog.finished());
  EXPECT_TRUE(dialog.loaded());
  // The load copies integer 5 from the save into the engine.
  EXPECT_EQ(engine.vars.intAt(5), 55);
}

TEST_F(SaveLoadDialogTest, SaveModeSavesIntoAnySlotAndStaysOpenWithTheEntryRefreshed) {
  Dialog dialog(engine, SaveLoadMode::Save, slots);
  // Row 2 is slot 3, empty; in save mode it can still be chosen.
  dialog.select(Dialog::kSlotList, 2);
  EXPECT_TRUE(controlOf(dialog, Dialog::kActionButton).enabled) << "an empty slot";
  dialog.editText(kCommentControl, cp932Text("新しい"));
  dialog.press(kActionControl);
  // Saving keeps the dialog open and the row chosen, and rewrites the entry with describeSlot for
  // slot row + 1.
  EXPECT_FALSE(dialog.finished());
  const auto list = controlOf(dialog, Dialog::kSlotList);
  EXPECT_EQ(list.selected, 2);
  EXPECT_EQ(list.items[2], describeSlot(engine, 3).text);
  EXPECT_TRUE(utf8(list.items[2]).ends_with("　新しい"));
  dialog.select(Dialog::kSlotList, 0);
  dialog.press(kActionControl);  // over a used slot, without asking
  EXPECT_TRUE(utf8(controlOf(dialog, Dialog::kSlotList).items[0]).ends_with("　新しい"));
  // Overwriting slot 1 raised no box.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SaveLoadDialogTest, CommentTakesFiftyEightBytesAndNoBrokenCharacter) {
  Dialog dialog(engine, SaveLoadMode::Save, slots);
  // 59 bytes are cut to 58.
  dialog.editText(kCommentControl, std::string(58, 'c') + "d");
  EXPECT_EQ(controlOf(dialog, Dialog::kCommentField).text, std::string(58, 'c'));
  // 57 bytes plus a two-byte character would make 59, so the whole character is dropped, leaving
  // 57.
  dialog.editText(kCommentControl, std::string(57, 'c') + cp932Text("あ"));
  EXPECT_EQ(controlOf(dialog, Dialog::kCommentField).text, std::string(57, 'c'));
  dialog.editText(kCommentControl, std::string(58, 'e'));
  dialog.select(Dialog::kSlotList, 3);
  dialog.press(kActionControl);
  // Row 3 is saved to Save04.dat, with all 58 bytes kept.
  EXPECT_EQ(decodeSaveHeading(game.readBytes("SaveData/Save04.dat"))->comment,
            std::string(58, 'e'));
}

TEST_F(SaveLoadDialogTest, EnterEscapeAndTheCloseButton) {
  Dialog dialog(engine, SaveLoadMode::Load, slots);
  dialog.select(Dialog::kSlotList, 0);
  // Neither OK nor Cancel ends this dialog or loads; only the close button ends it, with nothing
  // loaded.
  dialog.press(kOkButton);
  dialog.press(kCancelButton);
  EXPECT_FALSE(dialog.finished());
  EXPECT_EQ(engine.vars.intAt(5), 0);
  dialog.press(Dialog::kCloseButton);
  EXPECT_TRUE(dialog.finished());
  EXPECT_FALSE(dialog.loaded());
}

TEST_F(SaveLoadDialogTest, FailedLoadWarnsAndStaysOpen) {
  // Slot 1 loses its last byte, so decoding it fails.
  game.writeBytes("SaveData/Save02.dat", std::vector<std::uint8_t>(80, 0));
  auto bytes = game.readBytes("SaveData/Save01.dat");
  bytes.resize(bytes.size() - 1);
  game.writeBytes("SaveData/Save01.dat", bytes);
  Dialog dialog(engine, SaveLoadMode::Load, slots);
  dialog.select(Dialog::kSlotList, 0);
  dialog.press(kActionControl);
  EXPECT_FALSE(dialog.finished());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(utf8(boxes()[0].text), "セーブデータの読み込みに失敗しました。");
  EXPECT_EQ(utf8(boxes()[0].caption), "テスト");
  // After the failed load the box carries the engine's caption, and integer 5 is untouched.
  EXPECT_EQ(engine.vars.intAt(5), 0);
}

TEST_F(SaveLoadDialogTest, FailedSaveWarnsAndTheEntryShowsTheEarlierSave) {
  // A directory at the temporary file's path makes the write fail.
  std::filesystem::create_directories(game.path("SaveData/Save01.dat.tmp"));
  Dialog dialog(engine, SaveLoadMode::Save, slots);
  dialog.select(Dialog::kSlotList, 0);
  dialog.editText(kCommentControl, "new");
  dialog.press(kActionControl);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(utf8(boxes()[0].text), "セーブデータの書き込みに失敗しました。");
  // The entry still shows the earlier save, not "new".
  EXPECT_EQ(utf8(controlOf(dialog, Dialog::kSlotList).items[0]), "2003/07/09 05:04:03　abc");
  EXPECT_FALSE(dialog.finished());
}

}  // namespace
}  // namespace morvanta::test
