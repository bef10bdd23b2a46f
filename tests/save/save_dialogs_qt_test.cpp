// The save/load, name-input and volume dialogs drawn by the desktop backend: every text
// fits its control in the dialog font, the fields take CP932 bytes up to their limit,
// and input-method text reaches the model as CP932. With MORVANTA_DIALOG_SHOTS set to a
// folder, each dialog is also written there as a PNG to look at.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <cstdlib>
#include <memory>

#include "common/cp932.h"
#include "engine/dialogs/name_input_dialog.h"
#include "engine/dialogs/save_load_dialog.h"
#include "engine/dialogs/volume_balance_dialog.h"
#include "engine/saves/game_save.h"
#include "engine/state/engine.h"
#include "formats/game_save_format.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/qt_text.h"
#include "support/game_fixture.h"
#include "tests/qt/qt_test_platform.h"

namespace morvanta::test {
namespace {

// Fixture: a headless engine pointed at a temporary game folder, with one save in slot 1 and a
// name in string variable 4, so each dialog opens with something in it.
class SaveDialogsQt : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)testPlatform();
    engine.gameDir = game.dir();
    engine.caption = cp932Text("テスト");
    std::filesystem::create_directories(game.path("SaveData"));
    GameSaveRecord save;
    save.heading = {cp932Text("第一章　教室"), {2003, 7, 9, 5, 4, 3}};
    // Save01.dat is slot 1, which the dialog lists as row 0.
    game.writeBytes("SaveData/Save01.dat", encodeGameSave(save).value());
    // The name test's field starts from this value because the name dialog is bound to string
    // variable 4.
    engine.vars.setStr(4, cp932Text("ユウ"));
  }

  // Shows the dialog, checks that no text is wider than its control, and keeps a picture.
  std::unique_ptr<QtDialogWindow> show(DialogModel& model, const char* shotName) {
    auto window = std::make_unique<QtDialogWindow>(model, nullptr);
    window->show();
    // Lets the window lay itself out, so the widths measured below are the shown ones.
    QApplication::processEvents();
    for (QWidget* w : window->controlWidgets()) {
      QString text;
      int room = w->width();
      if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
      // The text is measured through withoutMnemonics, and 8 pixels come off the room for the
      // button frame.
      if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        text = withoutMnemonics(button->text());
        room -= 8;  // the button's frame
      }
      if (auto* group = qobject_cast<QGroupBox*>(w)) text = group->title();
      // A widget that is none of label, button or group measures an empty string, so it always
      // passes.
      EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    }
    if (const char* dir = std::getenv("MORVANTA_DIALOG_SHOTS")) {
      window->grab().save(QString::fromUtf8(dir) + "/" + shotName + ".png");
    }
    return window;
  }
  template <typename Widget>
  static Widget* find(QtDialogWindow& window, int index) {
    return qobject_cast<Widget*>(window.controlWidgets().at(std::size_t(index)));
  }
  // Sends the text as a finished input-method composition, the path typed Japanese takes, so the
  // field's byte limit applies to it as it would to real input.
  static void commit(QLineEdit& edit, const char* utf8) {
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(utf8));
    QCoreApplication::sendEvent(&edit, &event);
  }

  GameFolder game;
  HeadlessPlatform platform;
  Engine engine{platform};
};

TEST_F(SaveDialogsQt, SaveDialogListsTheSlotsAndLimitsTheComment) {
  GameSaveSlots slots(engine);
  SaveLoadDialog model(engine, SaveLoadMode::Save, slots);
  auto window = show(model, "save");
  // Row widgets: 1 is the comment field, 2 the slot list, 3 the action button.
  auto* list = find<QListWidget>(*window, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 20);
  EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("2003/07/09 05:04:03　第一章　教室"));
  EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(0)->text()), list->viewport()->width())
      << "a short comment fits beside the date";
  auto* comment = find<QLineEdit>(*window, 1);
  ASSERT_NE(comment, nullptr);
  EXPECT_FALSE(comment->isReadOnly());
  // Worked limit of 58 bytes: 57 'a' leave one byte; "あ" needs two in CP932 and is refused whole;
  // "b" fills the last byte; "c" finds no room.
  commit(*comment, std::string(57, 'a').c_str());
  commit(*comment, "あ");  // two bytes where one is left: refused whole
  commit(*comment, "b");
  commit(*comment, "c");
  EXPECT_EQ(comment->text(), QString(57, 'a') + "b");
  // The model keeps CP932 bytes; ASCII is the same bytes, so it compares with a plain std::string.
  EXPECT_EQ(model.controls()[1].text, std::string(57, 'a') + "b");
  // Saving needs a chosen row, but any row will do, even an empty one such as row 4.
  EXPECT_FALSE(find<QAbstractButton>(*window, 3)->isEnabled());
  list->setCurrentRow(4);
  EXPECT_TRUE(find<QAbstractButton>(*window, 3)->isEnabled());
}

TEST_F(SaveDialogsQt, LoadDialogShowsTheChosenSlotReadOnly) {
  GameSaveSlots slots(engine);
  SaveLoadDialog model(engine, SaveLoadMode::Load, slots);
  auto window = show(model, "load");
  auto* list = find<QListWidget>(*window, 2);
  auto* comment = find<QLineEdit>(*window, 1);
  EXPECT_TRUE(comment->isReadOnly());
  window->activateWindow();
  list->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(list->selectedItems().isEmpty()) << "the focus alone selects nothing";
  EXPECT_FALSE(find<QAbstractButton>(*window, 3)->isEnabled());
  EXPECT_EQ(comment->text(), QString());
  list->setCurrentRow(0);
  EXPECT_EQ(comment->text(), list->item(0)->text());
  EXPECT_TRUE(find<QAbstractButton>(*window, 3)->isEnabled());
  // Row 1 holds no save, so loading from it is disabled again.
  list->setCurrentRow(1);
  EXPECT_FALSE(find<QAbstractButton>(*window, 3)->isEnabled());
  if (const char* dir = std::getenv("MORVANTA_DIALOG_SHOTS")) {
    window->grab().save(QString::fromUtf8(dir) + "/load-selected.png");
  }
}

TEST_F(SaveDialogsQt, NameFieldTakesInputMethodTextUpToEightBytes) {
  // One field bound to string variable 4 with room for 8 bytes; the field is widget 3.
  NameInputDialog model(engine, {{4, 8}});
  auto window = show(model, "name");
  auto* field = find<QLineEdit>(*window, 3);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), QString::fromUtf8("ユウ"));
  field->clear();
  commit(*field, "たろう");
  // "たろう" takes 6 CP932 bytes; "さん" would add 4 more, making 10 of 8, so all of it is refused.
  commit(*field, "さん");  // four more bytes where two are left
  EXPECT_EQ(field->text(), QString::fromUtf8("たろう"));
  EXPECT_EQ(model.controls()[3].text, cp932Text("たろう"));
}

TEST_F(SaveDialogsQt, TwoPartNameDialog) {
  NameInputDialog model(engine, {{4, 8}, {5, 8}});
  auto window = show(model, "fullname");
  EXPECT_EQ(window->controlWidgets().size(), 5u);
}

TEST_F(SaveDialogsQt, VolumeDialogHasInvertedSlidersWithTicks) {
  engine.settings.bgmVolume = 50;
  engine.settings.voiceVolume = 100;
  engine.settings.effectVolume = 20;
  VolumeBalanceDialog model(engine.settings, [] {});
  auto window = show(model, "volume");
  auto* music = find<QSlider>(*window, 3);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->orientation(), Qt::Vertical);
  EXPECT_EQ(music->value(), 50);
  EXPECT_EQ(music->tickInterval(), 10);
  EXPECT_EQ(find<QLabel>(*window, 4)->text(), QString("50"));
  // The sliders are inverted: position 0 is volume 100, so widget 10 shows "100".
  find<QSlider>(*window, 9)->setValue(0);
  EXPECT_EQ(find<QLabel>(*window, 10)->text(), QString("100"));
}

}  // namespace
}  // namespace morvanta::test
