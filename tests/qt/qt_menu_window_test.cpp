/*
 * Checks the strip window that carries the menu over the game. It is created hidden, frameless and
 * always on top, and shows as one menu line at the top of the primary screen. Its height() reports
 * the strip's bottom edge in game coordinates, which depends on how full screen scales and places
 * the picture. Each test creates the game window first and the strip second; teardown destroys
 * them in reverse order and drains the events they queued.
 */
#include "platform/qt/qt_menu_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

class QtMenuWindowTest : public testing::Test {
 protected:
  void TearDown() override {
    menu().destroy();
    window().destroy();
    while (testPlatform().events().poll()) {
    }
  }

  static QtMainWindow& window() { return testPlatform().mainWindow(); }
  static QtMenuWindow& menu() { return testPlatform().menuWindow(); }

  static void createBoth(Size client) {
    // A failed ASSERT here returns only from this helper, and the calling test carries on.
    ASSERT_TRUE(window().create(client, "morvanta"));
    window().show();
    ASSERT_TRUE(menu().create(client.width, "morvanta"));
  }
  static void settle() {
    while (testPlatform().events().poll()) {
    }
  }
};

TEST_F(QtMenuWindowTest, IsCreatedHiddenAndShowsAtTheTopOfTheScreen) {
  createBoth({640, 480});
  EXPECT_TRUE(menu().exists());
  EXPECT_FALSE(menu().visible());
  const Qt::WindowFlags flags = menu().widget()->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));

  menu().show();
  EXPECT_TRUE(menu().visible());
  const QRect strip = menu().widget()->geometry();
  EXPECT_EQ(strip.top(), QGuiApplication::primaryScreen()->geometry().top());
  EXPECT_EQ(strip.width(), 640);
  EXPECT_GT(menu().lineHeight(), 0);
  EXPECT_EQ(strip.height(), menu().lineHeight());
  // One to one in a window.
  EXPECT_EQ(menu().height(), menu().lineHeight());

  menu().hide();
  EXPECT_FALSE(menu().visible());
  menu().destroy();
  EXPECT_FALSE(menu().exists());
  EXPECT_FALSE(menu().visible());
}

// With a client of half the screen, full screen doubles the picture and leaves no bars. A strip
// one line tall therefore covers (lineHeight + 1) / 2 game rows; a 25-pixel line, for example,
// gives 13.
TEST_F(QtMenuWindowTest, SpansTheScreenOverAFullScreenGame) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Twice the size in full screen, without bars.
  createBoth({screen.width() / 2, screen.height() / 2});
  window().setFullScreen(true);
  settle();

  menu().show();
  EXPECT_EQ(menu().widget()->geometry(),
            QRect(screen.left(), screen.top(), screen.width(), menu().lineHeight()));
  EXPECT_EQ(menu().height(), (menu().lineHeight() + 1) / 2);
}

// With a client of a quarter of the height, the doubled picture is centred vertically, leaving a
// bar of (h - 2 * (h / 4)) / 2 above it. For h = 1080 the bar is 270 pixels. The strip's edge in
// game rows is then ceil((lineHeight - bar) / 2), which is negative when the line is shorter than
// the bar.
TEST_F(QtMenuWindowTest, HeightIsTheStripsBottomEdgeInGameCoordinates) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Twice the size in full screen, with a bar of a quarter of the screen above.
  createBoth({screen.width() / 2, screen.height() / 4});
  window().setFullScreen(true);
  settle();

  const int bar = (screen.height() - 2 * (screen.height() / 4)) / 2;
  EXPECT_EQ(menu().height(), static_cast<int>(std::ceil((menu().lineHeight() - bar) / 2.0)));
}

// Setting the bar reparents it into the strip. The line height then follows the bar's size hint,
// and the bar shows together with the strip.
TEST_F(QtMenuWindowTest, CarriesTheMenuBarItIsGiven) {
  createBoth({640, 480});
  auto* bar = new QMenuBar;
  bar->addMenu(QStringLiteral("&File"));
  menu().setMenuBar(bar);

  EXPECT_EQ(bar->parentWidget(), menu().widget());
  EXPECT_EQ(menu().lineHeight(), bar->sizeHint().height());
  menu().show();
  EXPECT_TRUE(bar->isVisible());
}

}  // namespace
}  // namespace morvanta
