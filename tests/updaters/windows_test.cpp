// Both programs' windows open on their first page with their texts (offscreen platform).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "common/cp932.h"
#include "scenario-updater/scenario_window.h"
#include "tests/updaters/temp_tree.h"
#include "updater/updater_window.h"

namespace morvanta::test {
namespace {

// Looks up a child of type T by object name, where a null name matches any; a missing child is
// recorded as a non-fatal failure and returned as nullptr.
template <typename T>
T* child(QWidget& window, const char* name) {
  T* found = window.findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// True when any QLabel below the window shows exactly `text`.
bool hasLabel(QWidget& window, const QString& text) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text() == text) return true;
  }
  return false;
}

TEST(UpdaterWindow, OpensOnTheIntroductionPage) {
  TempTree tree;
  tree.write("upd/morvanta", engineFile("2, 0, 1, 0"));
  // tree.path("none") names no folder, so the drive map comes from a prefix that does not exist.
  UpdaterWindow window(tree.path("upd"), DriveMap::fromPrefix(tree.path("none")));
  ASSERT_TRUE(window.start());
  window.show();
  EXPECT_EQ(window.windowTitle(), "morvanta update");
  EXPECT_EQ(child<QStackedWidget>(window, nullptr)->currentWidget()->objectName(), "tcPage1");
  // "2, 0, 1, 0" shows as ver.2.01.
  EXPECT_EQ(child<QLabel>(window, "lblMorvantaVer")->text(), "ver.2.01");
  EXPECT_EQ(child<QPushButton>(window, "btnNext")->text(), QString::fromUtf8("次へ(&N)"));
  EXPECT_TRUE(hasLabel(window, QString::fromUtf8("「morvanta」を")));
  EXPECT_TRUE(hasLabel(window, QString::fromUtf8("にアップデートします。")));
  EXPECT_TRUE(hasLabel(window, QString::fromUtf8("morvanta updater　ver.1.01")));
  // Next moves the stacked widget from tcPage1 to tcPage2.
  child<QPushButton>(window, "btnNext")->click();
  EXPECT_EQ(child<QStackedWidget>(window, nullptr)->currentWidget()->objectName(), "tcPage2");
}

TEST(ScenarioWindow, OpensWithTheGamesTitle) {
  TempTree tree;
  // The title is read from Update.inf as CP932 bytes and shown decoded, both in the window title
  // and in lblSoft.
  tree.write("upd/Update.inf", "[Update]\r\nTitle=" + cp932Text("ゲーム") + "\r\n");
  ScenarioWindow window(tree.path("upd"), DriveMap::fromPrefix(tree.path("none")));
  window.show();
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("ゲーム シナリオアップデータ"));
  EXPECT_EQ(child<QLabel>(window, "lblSoft")->text(), QString::fromUtf8("ゲーム"));
  EXPECT_EQ(child<QPushButton>(window, "btnNext")->text(),
            QString::fromUtf8("アップデート開始(&U)"));
  EXPECT_TRUE(hasLabel(window, QString::fromUtf8("のシナリオのアップデートを行います。")));
  // Starting the update moves to the second page, where the same button becomes the exit button.
  child<QPushButton>(window, "btnNext")->click();
  EXPECT_EQ(child<QStackedWidget>(window, nullptr)->currentWidget()->objectName(), "tcPage2");
  EXPECT_EQ(child<QPushButton>(window, "btnNext")->text(), QString::fromUtf8("終了(&X)"));
}

}  // namespace
}  // namespace morvanta::test

int main(int argc, char** argv) {
  // Test discovery runs this program without the test's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application object must exist before any test builds a widget, so it is created here,
  // ahead of InitGoogleTest; a QT_QPA_PLATFORM already set is left as it is.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
