/*
 * Tests the Qt modal dialog runner against scripted models. Each test builds a DialogModel whose
 * log records every select and press, starts a Player, and then calls dialogs().runModal(model).
 * The Player's timer fires inside the modal loop and plays its steps against the QtDialogWindow.
 * The checks cover four things: controls are laid out in dialog units of the model's font, and the
 * window shows the model's new state after each action; Escape, the close box and Alt+F4 only
 * press a button of the model; message boxes stand over the dialog; and a model that has already
 * finished opens nothing. The fixture shows the main window first because the dialog is parented
 * to it.
 */
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "platform/qt/qt_dialog_font.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/qt_text.h"
#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

// Control ids the model reports in its log. The tests also expect kOkButton and kCancelButton to
// be logged as 1 and 2.
constexpr int kCaptionLabel = 1002;
constexpr int kDriveList = 1001;

// Builds one control description. By default it has no list items, selected -1 (nothing chosen)
// and is enabled.
DialogControl make(int id, ControlKind kind, Rect bounds, std::string text,
                   std::vector<std::string> items = {}, int selected = -1, bool enabled = true) {
  DialogControl control;
  control.id = id;
  control.kind = kind;
  control.bounds = bounds;
  control.text = std::move(text);
  control.items = std::move(items);
  control.selected = selected;
  control.enabled = enabled;
  return control;
}

// A drive dialog in miniature: OK succeeds only with the second drive chosen, and says so
// in a message box otherwise; the first Cancel is refused, the second accepted.
class DriveModel final : public DialogModel {
 public:
  // Returned as CP932 bytes; the tests compare the decoded window title with the UTF-8 text.
  std::string caption() const override { return cp932Text("CD-ROMドライブ参照"); }
  // In dialog units, not pixels; the window converts it with the units of the model's font.
  Size size() const override { return {175, 73}; }
  std::string fontFace() const override { return cp932Text("ＭＳ Ｐゴシック"); }
  int fontPoints() const override { return 9; }

  // Rebuilt from the current state on every call. The label therefore names the chosen drive, or
  // "-" when selected_ is -1, and OK is enabled only while a drive is chosen.
  std::vector<DialogControl> controls() const override {
    const std::string chosen = selected_ >= 0 ? kDrives[selected_] : std::string("-");
    // The order here is the order of controlWidgets(): the tests reach the label at 0, the list at
    // 1, OK at 2 and Cancel at 3.
    return {
        make(kCaptionLabel, ControlKind::Label, {7, 7, 168, 15}, cp932Text("『" + chosen + "』")),
        make(kDriveList, ControlKind::DropDownList, {7, 30, 168, 90}, {}, {kDrives, kDrives + 2},
             selected_),
        make(kOkButton, ControlKind::DefaultButton, {31, 52, 81, 66}, "&OK", {}, -1,
             selected_ >= 0),
        make(kCancelButton, ControlKind::Button, {93, 52, 143, 66}, cp932Text("ｷｬﾝｾﾙ(&C)")),
    };
  }

  // Clearing the list's choice arrives here as index -1, which disables OK in the next controls().
  void select(int id, int index) override {
    log.push_back("select " + std::to_string(id) + " " + std::to_string(index));
    selected_ = index;
  }
  // Cancel raises cancels_, so only the second Cancel sets finished_. OK finishes only with the
  // second drive (index 1); any other choice shows a message box and leaves the dialog open.
  void press(int id) override {
    log.push_back("press " + std::to_string(id));
    if (id == kCancelButton) finished_ = ++cancels_ == 2;
    if (id != kOkButton) return;
    if (selected_ == 1) {
      finished_ = true;
      return;
    }
    MessageBoxRequest request;
    request.text = "wrong drive";
    request.ownedByMainWindow = true;
    // The show call does not return until the Player's tick presses Enter on the box.
    testPlatform().messageBoxes().show(request);
  }
  bool finished() const override { return finished_; }
  void abandon() override {
    log.push_back("abandon");
    finished_ = true;
  }

  std::vector<std::string> log;

 private:
  static constexpr const char* kDrives[] = {"D:\\", "E:\\"};
  // Starts on the first drive, so pressing OK straight away is refused.
  int selected_ = 0;
  int cancels_ = 0;
  bool finished_ = false;
};

// Plays the player from inside the dialog's modal loop: each step runs once the dialog is
// the active modal window and the step before has returned; message boxes get Enter,
// noting who owns them. When the steps
// run out with the dialog still open, the dialog is ended so a failing test cannot hang.
class Player {
 public:
  using Step = std::function<void(QtDialogWindow&)>;

  // The timer fires every millisecond for the Player's lifetime. It must be started before
  // runModal so that its ticks run inside the dialog's modal loop.
  explicit Player(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(1);
  }
  const std::vector<QWidget*>& boxOwners() const { return boxOwners_; }

 private:
  // Message boxes are answered before busy_ is checked, because the step that opened a box is
  // still blocked inside it.
  void tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      // Records the box's parent so a test can check that the box belongs to the dialog and not to
      // the main window.
      boxOwners_.push_back(box->parentWidget());
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(box, &enter);
      return;
    }
    // Null while the main window or anything else is the active modal widget; the tick then waits.
    auto* dialog = dynamic_cast<QtDialogWindow*>(modal);
    if (dialog == nullptr || busy_) return;
    // All steps have run: rejecting the dialog lets runModal return even when the model never
    // finished.
    if (next_ == steps_.size()) {
      dialog->done(QDialog::Rejected);
      return;
    }
    // Run outside this timer's slot: a step that opens a message box blocks in it, and Qt
    // does not call a timer's slot again while it is still running.
    busy_ = true;
    // The step is copied into the call and next_ moves on at once. The dialog is the context
    // object, so Qt drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [this, dialog, step = steps_[next_++]] {
      step(*dialog);
      // Cleared only after the step returns, so the next step cannot start while a message box is
      // still open.
      busy_ = false;
    });
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool busy_ = false;
  QTimer timer_;
  std::vector<QWidget*> boxOwners_;
};

// Index follows the model's control order. at() throws on a bad index, and a wrong widget kind
// throws, so a test fails instead of dereferencing null.
template <typename Widget>
Widget& control(QtDialogWindow& dialog, std::size_t index) {
  auto* widget = qobject_cast<Widget*>(dialog.controlWidgets().at(index));
  if (widget == nullptr) throw std::runtime_error("control of another kind");
  return *widget;
}

// Only a key press is sent, with no release, which is enough for Escape and Return here.
void pressKey(QWidget& widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
}

class QtDialogsTest : public testing::Test {
 protected:
  // The dialog takes the main window as its parent, so the window must exist and be shown before
  // any dialog runs.
  void SetUp() override {
    ASSERT_TRUE(testPlatform().mainWindow().create({640, 480}, "game"));
    testPlatform().mainWindow().show();
  }
  void TearDown() override { testPlatform().mainWindow().destroy(); }
  static Dialogs& dialogs() { return testPlatform().dialogs(); }
};

// Step one checks the layout, step two chooses the second drive, and step three clicks OK. OK then
// finishes the model, so the log holds exactly one select and one press.
TEST_F(QtDialogsTest, DrawsTheModelsControlsInDialogUnitsOfItsFont) {
  DriveModel model;
  const Player player(
      {[](QtDialogWindow& dialog) {
         const DialogUnits units(dialogFont(QString::fromUtf8("ＭＳ Ｐゴシック"), 9));
         EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("CD-ROMドライブ参照"));
         // The pixel size must equal the model's 175 by 73 dialog units converted with the units
         // of the same font.
         EXPECT_EQ(dialog.size(), units.toPixels(Size{175, 73}));
         // Equal minimum and maximum sizes mean the user cannot resize the dialog.
         EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
         EXPECT_EQ(dialog.parentWidget(), testPlatform().mainWindow().widget());
         ASSERT_EQ(dialog.controlWidgets().size(), 4u);

         EXPECT_EQ(control<QLabel>(dialog, 0).text(), QString::fromUtf8("『D:\\』"));
         EXPECT_EQ(control<QLabel>(dialog, 0).geometry(), units.toPixels(Rect{7, 7, 168, 15}));
         const QComboBox& drives = control<QComboBox>(dialog, 1);
         EXPECT_EQ(drives.count(), 2);
         EXPECT_EQ(drives.itemText(1), QString("E:\\"));
         EXPECT_EQ(drives.currentIndex(), 0);
         const QPushButton& ok = control<QPushButton>(dialog, 2);
         EXPECT_EQ(ok.text(), QString("&OK"));
         EXPECT_TRUE(ok.isDefault());
         EXPECT_TRUE(ok.isEnabled());
         EXPECT_EQ(ok.geometry(), units.toPixels(Rect{31, 52, 81, 66}));
         const QPushButton& cancel = control<QPushButton>(dialog, 3);
         EXPECT_EQ(cancel.text(), QString::fromUtf8("ｷｬﾝｾﾙ(&C)"));
         EXPECT_FALSE(cancel.isDefault());
       },
       [](QtDialogWindow& dialog) { control<QComboBox>(dialog, 1).setCurrentIndex(1); },
       [](QtDialogWindow& dialog) { control<QPushButton>(dialog, 2).click(); }});

  dialogs().runModal(model);

  EXPECT_EQ(model.log, (std::vector<std::string>{"select 1001 1", "press 1"}));
}

// All of step one runs inside one step, so both reads happen before any event loop turn. The label
// and OK's state must already follow each setCurrentIndex.
TEST_F(QtDialogsTest, ShowsWhatTheModelSaysAfterEachAction) {
  DriveModel model;
  QString labelAfterSelection;
  bool okEnabledWithoutDrive = true;
  const Player player(
      {[&](QtDialogWindow& dialog) {
         control<QComboBox>(dialog, 1).setCurrentIndex(1);
         labelAfterSelection = control<QLabel>(dialog, 0).text();
         // Index -1 reaches the model as select(1001, -1); OK's enabled flag then comes from
         // selected_ >= 0.
         control<QComboBox>(dialog, 1).setCurrentIndex(-1);
         okEnabledWithoutDrive = control<QPushButton>(dialog, 2).isEnabled();
       },
       [](QtDialogWindow& dialog) { control<QComboBox>(dialog, 1).setCurrentIndex(1); },
       [](QtDialogWindow& dialog) { control<QPushButton>(dialog, 2).click(); }});

  dialogs().runModal(model);

  EXPECT_EQ(labelAfterSelection, QString::fromUtf8("『E:\\』"));
  EXPECT_FALSE(okEnabledWithoutDrive);
  EXPECT_TRUE(model.finished());
}

// Escape and the close box each arrive as a Cancel press (2). The first is refused, so the dialog
// stays visible; the second finishes the model.
TEST_F(QtDialogsTest, EscapeAndTheCloseBoxOnlyAskTheModel) {
  DriveModel model;
  bool openAfterFirstCancel = false;
  const Player player({[&](QtDialogWindow& dialog) {
                         pressKey(dialog, Qt::Key_Escape);
                         openAfterFirstCancel = dialog.isVisible();
                       },
                       [](QtDialogWindow& dialog) { dialog.close(); }});

  dialogs().runModal(model);

  EXPECT_TRUE(openAfterFirstCancel);
  EXPECT_EQ(model.log, (std::vector<std::string>{"press 2", "press 2"}));
}

// A dialog of one button the model names: the save/load dialog's 閉じる, or the version
// dialog's OK when it names none of its own. Cancel (Esc) is not the way out of either.
class OneButtonModel final : public DialogModel {
 public:
  // button is the one button's id, named is what closeButton() returns, and fact is the CP932 text
  // of the read-only edit.
  OneButtonModel(int button, int named, std::string fact = {})
      : button_(button), named_(named), fact_(std::move(fact)) {}
  std::string caption() const override { return cp932Text("バージョン情報"); }
  Size size() const override { return {255, 280}; }
  std::string fontFace() const override { return cp932Text("ＭＳ Ｐゴシック"); }
  int fontPoints() const override { return 9; }
  std::vector<DialogControl> controls() const override {
    return {make(1020, ControlKind::ReadOnlyEdit, {71, 110, 248, 122}, fact_),
            make(button_, ControlKind::DefaultButton, {198, 259, 248, 273}, "&OK")};
  }
  void select(int, int) override {}
  void press(int id) override {
    log.push_back("press " + std::to_string(id));
    // Only the model's own button finishes it; Escape's Cancel press is merely logged.
    finished_ |= id == button_;
  }
  int closeButton() const override { return named_; }
  bool finished() const override { return finished_; }
  void abandon() override {
    log.push_back("abandon");
    finished_ = true;
  }

  std::vector<std::string> log;

 private:
  int button_;
  int named_;
  std::string fact_;
  bool finished_ = false;
};

// Escape always presses Cancel (2), which none of these models accept. The close box or Alt+F4
// then presses the model's button: 1008 for save/load, and OK (1) for the version dialog, whose
// closeButton() returns kCancelButton.
TEST_F(QtDialogsTest, TheCloseBoxAndAltF4DoWhatTheDialogsCloseButtonDoes) {
  constexpr int kSaveLoadClose = 1008;
  struct Case {
    const char* dialog;
    int button;
    int named;
    bool altF4;
  };
  const Case cases[] = {
      {"save/load, close box", kSaveLoadClose, kSaveLoadClose, false},
      {"save/load, Alt+F4", kSaveLoadClose, kSaveLoadClose, true},
      {"version, close box", kOkButton, kCancelButton, false},
      {"version, Alt+F4", kOkButton, kCancelButton, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    OneButtonModel model(c.button, c.named);
    bool openAfterEscape = false;
    // Captured during the first step, while the dialog is open.
    Qt::WindowFlags flags;
    const Player player({[&](QtDialogWindow& dialog) {
                           flags = dialog.windowFlags();
                           pressKey(dialog, Qt::Key_Escape);
                           openAfterEscape = dialog.isVisible();
                         },
                         [&](QtDialogWindow& dialog) {
                           if (!c.altF4) {
                             dialog.close();
                             return;
                           }
                           QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
                           QCoreApplication::sendEvent(&dialog, &altF4);
                         }});

    dialogs().runModal(model);

    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(model.log,
              (std::vector<std::string>{"press 2", "press " + std::to_string(c.button)}));
    // A close box is offered, but there is no minimise or maximise button.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  }
}

// The version dialog's processor line is longer than its box in the dialog's font: it is
// shown whole, from its first character to its last, and the shorter lines keep the font.
TEST_F(QtDialogsTest, AFactLongerThanItsBoxIsShownWhole) {
  // Two spaces after the vendor are part of the text, and the edit must show it unchanged.
  const QString processor =
      QStringLiteral("GenuineIntel  Type(0) Family(6) Model(5) Stepping(2) MMX(1)");
  for (const QString& fact : {processor, QStringLiteral("Unknown CPU")}) {
    SCOPED_TRACE(fact.toStdString());
    // The model keeps CP932 text, so the fact is converted before it is handed over.
    OneButtonModel model(kOkButton, kCancelButton, cp932FromQtText(fact));
    QString shown;
    qsizetype lastVisible = -1;
    double points = 0;
    double dialogPoints = 0;
    const Player player({[&](QtDialogWindow& dialog) {
      auto& edit = control<QLineEdit>(dialog, 0);
      shown = edit.text();
      points = edit.font().pointSizeF();
      dialogPoints = dialog.font().pointSizeF();
      // The caret's place under the box's right edge: the text's end when all of it shows.
      lastVisible = edit.cursorPositionAt(QPoint(edit.width() - 4, edit.height() / 2));
      dialog.close();
    }});

    dialogs().runModal(model);

    EXPECT_EQ(shown, fact);
    EXPECT_EQ(lastVisible, fact.size());
    if (fact == processor) {
      // The long line fits by a smaller font; the short one keeps the dialog's size.
      EXPECT_LT(points, dialogPoints);
    } else {
      EXPECT_EQ(points, dialogPoints);
    }
  }
}

// Step one clicks OK on drive 0, which opens the refusal box while the model asked for the main
// window as owner. The Player answers the box with Enter. Step three's Return presses the default
// OK on drive 1, so exactly one box appears, and its owner must be the dialog.
TEST_F(QtDialogsTest, MessageBoxesOfAnActionStandOverTheDialog) {
  DriveModel model;
  QWidget* dialogSeen = nullptr;
  const Player player(
      {[&](QtDialogWindow& dialog) {
         dialogSeen = &dialog;
         control<QPushButton>(dialog, 2).click();  // the first drive: refused
       },
       [](QtDialogWindow& dialog) { control<QComboBox>(dialog, 1).setCurrentIndex(1); },
       [](QtDialogWindow& dialog) { pressKey(dialog, Qt::Key_Return); }});

  dialogs().runModal(model);

  ASSERT_EQ(player.boxOwners().size(), 1u);
  EXPECT_EQ(player.boxOwners()[0], dialogSeen);
  EXPECT_EQ(model.log, (std::vector<std::string>{"press 1", "select 1001 1", "press 1"}));
}

// Two Cancels finish the model before runModal is called. The log is then cleared so that any
// press or abandon during runModal would show.
TEST_F(QtDialogsTest, AModelThatIsAlreadyFinishedShowsNothing) {
  DriveModel model;
  model.press(kCancelButton);
  model.press(kCancelButton);
  model.log.clear();

  dialogs().runModal(model);  // would block without a player if it opened a dialog

  EXPECT_TRUE(model.log.empty());
}

}  // namespace
}  // namespace morvanta
