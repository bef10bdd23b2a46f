/*
 * Drives MessageBoxes::show with requests and answers each box through a Player, which records
 * what the box showed and presses a key inside the box's own modal loop. The checks cover how a
 * request becomes a QMessageBox: caption and text conversion, icon, standard buttons, default
 * button, button labels and parent. They also cover the answer that Escape or Return returns.
 * Teardown destroys the main window, so a later test can show a box with no window.
 */
#include "platform/qt/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

// What a message box looked like when the player answered it.
struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
  QWidget* parent;
  // Collected from box->buttons(), so each label keeps its mnemonic ampersand.
  QStringList labels;  // the buttons' texts, in the box's order
};

// Plays the player: once the next message box is up, it notes what the box shows and
// presses `key` on it, from inside the box's own event loop.
class Player {
 public:
  // The timer starts at once and polls every millisecond, so a Player must exist before show()
  // begins its modal loop.
  explicit Player(int key) : key_(key) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerIfShown(); });
    timer_.start(1);
  }
  const std::optional<SeenBox>& seen() const { return seen_; }

 private:
  // Ticks pass unanswered until a QMessageBox is the active modal widget. Stopping the timer first
  // means only that box is answered.
  void answerIfShown() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    timer_.stop();
    // The default button is read before the key is sent, because the key closes the box.
    QAbstractButton* chosen = box->defaultButton();
    QStringList labels;
    for (QAbstractButton* button : box->buttons()) labels << button->text();
    seen_ = SeenBox{
        box->windowTitle(),          box->text(),         box->icon(), box->standardButtons(),
        box->standardButton(chosen), box->parentWidget(), labels};
    QKeyEvent press(QEvent::KeyPress, key_, Qt::NoModifier);
    // sendEvent delivers the key synchronously, so the box has closed by the time the timer
    // callback returns.
    QCoreApplication::sendEvent(box, &press);
  }

  int key_;
  QTimer timer_;
  std::optional<SeenBox> seen_;
};

class QtMessageBoxesTest : public testing::Test {
 protected:
  void TearDown() override { testPlatform().mainWindow().destroy(); }
  static MessageBoxes& boxes() { return testPlatform().messageBoxes(); }
};

TEST_F(QtMessageBoxesTest, EscapeOnAQuestionAnswersNo) {
  // The main window must exist here so that ownedByMainWindow gives the box a parent.
  ASSERT_TRUE(testPlatform().mainWindow().create({640, 480}, "game"));
  MessageBoxRequest request;
  request.caption = "\x8A\x6D\x94\x46";  // 確認
  request.text = "Quit?\r\n<b>now</b>";
  request.icon = MessageIcon::Question;
  request.buttons = MessageButtons::YesNo;
  request.defaultAnswer = MessageAnswer::No;
  request.ownedByMainWindow = true;

  const Player player(Qt::Key_Escape);
  // Escape on a Yes/No question must answer No.
  EXPECT_EQ(boxes().show(request), MessageAnswer::No);

  ASSERT_TRUE(player.seen().has_value());
  const SeenBox& box = *player.seen();
  // The caption's bytes must reach the box as the QString built from these UTF-8 bytes, so show
  // converts the caption's encoding.
  EXPECT_EQ(box.caption, QString::fromUtf8("\xE7\xA2\xBA\xE8\xAA\x8D"));
  // The CRLF pair becomes a single newline, and the tags are still present in text().
  EXPECT_EQ(box.text, QString("Quit?\n<b>now</b>"));
  EXPECT_EQ(box.icon, QMessageBox::Question);
  EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.defaultButton, QMessageBox::No);
  EXPECT_TRUE(box.labels.contains(QString::fromUtf8("はい(&Y)")))
      << box.labels.join(',').toStdString();
  EXPECT_TRUE(box.labels.contains(QString::fromUtf8("いいえ(&N)")))
      << box.labels.join(',').toStdString();
  EXPECT_EQ(box.parent, testPlatform().mainWindow().widget());
}

// No main window is created here. Return presses the default button, so Cancel is answered.
TEST_F(QtMessageBoxesTest, EnterTakesTheDefaultAnswer) {
  MessageBoxRequest request;
  request.icon = MessageIcon::Warning;
  request.buttons = MessageButtons::OkCancel;
  request.defaultAnswer = MessageAnswer::Cancel;

  const Player player(Qt::Key_Return);
  EXPECT_EQ(boxes().show(request), MessageAnswer::Cancel);

  ASSERT_TRUE(player.seen().has_value());
  EXPECT_EQ(player.seen()->icon, QMessageBox::Warning);
  EXPECT_EQ(player.seen()->buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_TRUE(player.seen()->labels.contains("OK"));
  EXPECT_TRUE(player.seen()->labels.contains(QString::fromUtf8("キャンセル")));
}

// The earlier tests' teardown has destroyed the main window, so the box gets no parent even though
// ownedByMainWindow is set. A request that leaves the buttons unset shows only OK, and Escape
// answers Ok.
TEST_F(QtMessageBoxesTest, ABoxBeforeTheWindowHasNoParent) {
  MessageBoxRequest request;
  request.icon = MessageIcon::Information;
  request.ownedByMainWindow = true;  // but there is no window yet

  const Player player(Qt::Key_Escape);
  EXPECT_EQ(boxes().show(request), MessageAnswer::Ok);

  ASSERT_TRUE(player.seen().has_value());
  EXPECT_EQ(player.seen()->parent, nullptr);
  EXPECT_EQ(player.seen()->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace
}  // namespace morvanta
