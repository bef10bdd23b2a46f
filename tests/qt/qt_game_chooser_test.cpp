// The window that lists the games played before, driven as a player would: by the
// keyboard alone, a double click, its folder button and its close.

#include "platform/qt/qt_game_chooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

// The list is expected to show its rows in this order. The first title is not ASCII, so the checks
// also cover the text going from a UTF-8 std::string into the list.
const std::vector<GameChoice> kGames = {
    {"サンプルゲーム", "/games/sample", 1797458116},
    {"Second", "/games/second", 1797000000},
};

// A chooser shown as the program shows it, with the folder picker and the refusal the
// test gives.
class Chooser {
 public:
  // The actions are completed before the dialog is built. Showing the dialog and running pending
  // events lets focus and the default button settle before any test reads them.
  explicit Chooser(const std::vector<GameChoice>& games, GameChooserActions actions = {})
      : dialog_(games, withDefaults(std::move(actions))) {
    dialog_.show();
    QApplication::processEvents();
  }

  QtGameChooser& dialog() { return dialog_; }
  // The widgets are found by object name and dereferenced without a check, so a renamed widget
  // crashes the test instead of failing it.
  QTreeWidget& list() { return *dialog_.findChild<QTreeWidget*>("games"); }
  QPushButton& button(const char* name) { return *dialog_.findChild<QPushButton*>(name); }
  int picks() const { return picks_; }

  // A key pressed where the keyboard's focus is in the window.
  void press(int key) {
    // Without a focused widget the dialog itself gets the key, so a press is never lost.
    QWidget* target = dialog_.focusWidget() ? dialog_.focusWidget() : &dialog_;
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key at once. processEvents then runs anything the key posted, such as
    // closing the dialog.
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
  }

 private:
  // Only the actions a test leaves empty are filled. The default refusal lets every folder
  // through, as in OpeningAFolderPlaysIt. The default picker counts its calls and returns an empty
  // path, which GivingUpOnTheFolderDialogKeepsTheChooserOpen treats as the player giving up.
  GameChooserActions withDefaults(GameChooserActions actions) {
    if (!actions.refusal) actions.refusal = [](const std::filesystem::path&) { return ""; };
    if (!actions.pickFolder) {
      actions.pickFolder = [this](QWidget*) {
        ++picks_;
        return std::filesystem::path();
      };
    }
    return actions;
  }

  // The fonts are read before the first window asks for them, as the program does.
  bool fontsRead_ = (testPlatform().messageBoxes(), true);
  // This is declared before dialog_, so it is already zero when the dialog's constructor takes the
  // picker that captures this.
  int picks_ = 0;
  // Declared last, the dialog is built after the fonts are read and after the picker's counter
  // exists.
  QtGameChooser dialog_;
};

// A row shows the title, the folder path and the last-played time in the local time zone. The
// first row starts current, the list has focus, and Play is the enabled default button.
TEST(QtGameChooser, ListsTheGamesWithTitleFolderAndLastPlayed) {
  Chooser chooser(kGames);
  QTreeWidget& list = chooser.list();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    const GameChoice& game = kGames[std::size_t(row)];
    const QTreeWidgetItem& item = *list.topLevelItem(row);
    EXPECT_EQ(item.text(0), QString::fromStdString(game.title));
    EXPECT_EQ(item.text(1), QString::fromStdString(game.folder.string()));
    EXPECT_EQ(item.text(2), QDateTime::fromSecsSinceEpoch(game.lastPlayed)
                                .toString(QStringLiteral("yyyy/MM/dd HH:mm")));
  }
  EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
  EXPECT_EQ(chooser.dialog().focusWidget(), &list);
  EXPECT_TRUE(chooser.button("play").isDefault());
  EXPECT_TRUE(chooser.button("play").isEnabled());
  EXPECT_FALSE(chooser.dialog().windowTitle().isEmpty());
}

// Down moves from the first row to the second, and Return presses the default Play button for that
// row.
TEST(QtGameChooser, EnterPlaysTheGameTheKeyboardSelected) {
  Chooser chooser(kGames);
  chooser.press(Qt::Key_Down);
  chooser.press(Qt::Key_Return);
  EXPECT_EQ(chooser.dialog().result(), QDialog::Accepted);
  EXPECT_EQ(chooser.dialog().chosen(), std::filesystem::path("/games/second"));
}

// The press, release, double click, release sequence is what Qt delivers for a real double click.
// The point is the centre of the second row in viewport coordinates.
TEST(QtGameChooser, DoubleClickPlaysTheGame) {
  Chooser chooser(kGames);
  QTreeWidget& list = chooser.list();
  const QPoint at = list.visualItemRect(list.topLevelItem(1)).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // A release carries no held buttons. The other three events carry the left button as held.
    QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &event);
  }
  QApplication::processEvents();
  EXPECT_EQ(chooser.dialog().chosen(), std::filesystem::path("/games/second"));
}

// Each chooser sits in its own scope, so the first is destroyed before the second is built. Escape
// and close() must both hide and reject the dialog without a choice.
TEST(QtGameChooser, EscapeAndTheCloseButtonChooseNothing) {
  {
    Chooser chooser(kGames);
    chooser.press(Qt::Key_Escape);
    EXPECT_FALSE(chooser.dialog().isVisible());
    EXPECT_EQ(chooser.dialog().result(), QDialog::Rejected);
    EXPECT_FALSE(chooser.dialog().chosen().has_value());
  }
  {
    Chooser chooser(kGames);
    chooser.dialog().close();
    EXPECT_EQ(chooser.dialog().result(), QDialog::Rejected);
    EXPECT_FALSE(chooser.dialog().chosen().has_value());
  }
}

// Four Tabs from the list must bring focus back to the list, and all three buttons must appear
// among those four stops. That fixes the cycle as the list plus the three buttons.
TEST(QtGameChooser, TheKeyboardReachesEveryButton) {
  Chooser chooser(kGames);
  std::vector<QWidget*> reached;
  for (int step = 0; step < 4; ++step) {
    chooser.press(Qt::Key_Tab);
    reached.push_back(chooser.dialog().focusWidget());
  }
  EXPECT_EQ(reached.back(), &chooser.list()) << "Tab comes round to the list";
  for (const char* name : {"openFolder", "play", "close"}) {
    QPushButton* button = &chooser.button(name);
    EXPECT_NE(std::find(reached.begin(), reached.end(), button), reached.end()) << name;
    EXPECT_FALSE(button->text().isEmpty()) << name;
  }
  // The list is reached from its caption's mnemonic.
  auto* caption = chooser.dialog().findChild<QLabel*>("caption");
  // The caption's buddy and its ampersand mnemonic let Alt and a letter move focus to the list.
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->buddy(), &chooser.list());
  EXPECT_TRUE(caption->text().contains('&'));
}

// The actions are given in aggregate order, refusal first and folder picker second. The refusal is
// expected to see the picked folder, and since it returns no message, that folder becomes the
// choice and the dialog accepts.
TEST(QtGameChooser, OpeningAFolderPlaysIt) {
  std::optional<std::filesystem::path> checked;
  Chooser chooser(kGames, {[&checked](const std::filesystem::path& folder) {
                             checked = folder;
                             return std::string();
                           },
                           [](QWidget*) { return std::filesystem::path("/elsewhere/game"); }});
  chooser.button("openFolder").click();
  EXPECT_EQ(checked, std::filesystem::path("/elsewhere/game"));
  EXPECT_EQ(chooser.dialog().chosen(), std::filesystem::path("/elsewhere/game"));
  EXPECT_EQ(chooser.dialog().result(), QDialog::Accepted);
}

// The default picker returns an empty path, so the chooser stays open with nothing chosen after
// exactly one pick.
TEST(QtGameChooser, GivingUpOnTheFolderDialogKeepsTheChooserOpen) {
  Chooser chooser(kGames);
  chooser.button("openFolder").click();
  EXPECT_EQ(chooser.picks(), 1);
  EXPECT_TRUE(chooser.dialog().isVisible());
  EXPECT_FALSE(chooser.dialog().chosen().has_value());
}

// Return plays the first row, and the refusal names that row's folder in its message. The warning
// box runs its own modal loop, so press() does not return until the timer below has answered the
// box.
TEST(QtGameChooser, AFolderWithoutAGameIsRefusedAndTheChooserStays) {
  Chooser chooser(
      kGames,
      {[](const std::filesystem::path& folder) { return "no game in " + folder.string(); }, {}});
  // Answers the warning from inside its own event loop, noting what it said.
  QString said;
  QTimer answer;
  // This runs every millisecond while the warning's loop spins. It stops the timer before
  // accepting the box, so only one box is ever answered.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    answer.stop();
    said = box->text();
    box->accept();
  });
  answer.start(1);
  chooser.press(Qt::Key_Return);
  EXPECT_EQ(said, QString("no game in /games/sample"));
  EXPECT_TRUE(chooser.dialog().isVisible());
  EXPECT_FALSE(chooser.dialog().chosen().has_value());
}

// With no games the list is hidden, Play is disabled, and Open Folder is the focused default, so
// Return goes straight to the folder picker.
TEST(QtGameChooser, WithNoGamesEnterOpensAFolder) {
  Chooser chooser({});
  EXPECT_FALSE(chooser.list().isVisible());
  EXPECT_FALSE(chooser.button("play").isEnabled());
  EXPECT_TRUE(chooser.button("openFolder").isDefault());
  EXPECT_EQ(chooser.dialog().focusWidget(), &chooser.button("openFolder"));
  chooser.press(Qt::Key_Return);
  EXPECT_EQ(chooser.picks(), 1);
}

}  // namespace
}  // namespace morvanta
