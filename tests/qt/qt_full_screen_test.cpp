/*
 * Tests the Qt main window's full-screen mode and picture scaling on the primary screen. The
 * window must cover the screen and come back to its earlier place and size, even after a move or
 * when made full screen while hidden. A presented picture must be scaled and centred between black
 * bars; mouse and cursor positions must map back to game pixels; and Alt+Enter and F11 must post
 * display-mode requests. Each test creates the window through createShown. settle() drains the
 * window system's answers as events, and TearDown destroys the window and drains again, so no
 * event reaches the next test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {

// Found by argument-dependent lookup, so outside the unnamed namespace.
static bool operator==(const Event& a, const Event& b) {
  // Compares only type and position, the fields these tests check.
  return a.type == b.type && a.x == b.x && a.y == b.y;
}

// Lets gtest print events readably when a comparison fails.
static void PrintTo(const Event& e, std::ostream* out) {
  *out << "{type " << static_cast<int>(e.type) << " at " << e.x << "," << e.y << "}";
}

namespace {

class QtFullScreenTest : public testing::Test {
 protected:
  void TearDown() override {
    window().destroy();
    settle();
  }

  static QtMainWindow& window() { return testPlatform().mainWindow(); }
  static QWidget& widget() { return *window().widget(); }
  static QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

  // A game half as wide as the screen and a quarter as tall: twice its size in full
  // screen, with bars of a quarter of the screen above and below.
  static Size letterboxed() { return {screenSize().width() / 2, screenSize().height() / 4}; }
  // For example, a 1080-pixel screen gives a 270-pixel game shown 540 tall, leaving bars of 270
  // above and below.
  static int barHeight() { return (screenSize().height() - 2 * letterboxed().height) / 2; }

  static void createShown(Size client) {
    ASSERT_TRUE(window().create(client, "morvanta"));
    window().show();
    settle();
  }

  // Lets the window system's answers arrive, and keeps the positions the widget reports.
  static std::vector<Event> settle() {
    std::vector<Event> out;
    while (auto event = testPlatform().events().poll()) {
      // Activate events depend on the window system's focus handling, so they are left out of the
      // compared list.
      if (event->type != EventType::Activate) out.push_back(*event);
    }
    return out;
  }

  static void present(Size size, QRgb colour) {
    // Rows are padded to 4 bytes like a frame. Every pixel has the same colour, so whether the
    // rows run up or down does not matter.
    const int stride = (size.width * 3 + 3) & ~3;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride) * size.height);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        std::uint8_t* pixel = bytes.data() + static_cast<std::size_t>(y) * stride + x * 3;
        pixel[0] = static_cast<std::uint8_t>(qBlue(colour));
        pixel[1] = static_cast<std::uint8_t>(qGreen(colour));
        pixel[2] = static_cast<std::uint8_t>(qRed(colour));
      }
    }
    window().present({size.width, size.height, stride, bytes}, {0, 0, size.width, size.height});
  }

  static void sendMouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // Only a press reports the button as held; a release reports no buttons.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, at, widget().mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget(), &event);
  }
};

void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, key, modifiers);
  QCoreApplication::sendEvent(testPlatform().mainWindow().widget(), &event);
}

Event at(EventType type, int x, int y) {
  Event event;
  event.type = type;
  event.x = x;
  event.y = y;
  return event;
}

// The window position must survive the round trip through full screen.
TEST_F(QtFullScreenTest, CoversTheScreenAndComesBackToTheWindow) {
  createShown({640, 480});
  window().move({120, 80});
  settle();
  EXPECT_FALSE(window().fullScreen());

  window().setFullScreen(true);
  settle();
  EXPECT_TRUE(window().fullScreen());
  EXPECT_TRUE(widget().isFullScreen());
  EXPECT_EQ(widget().size(), screenSize());
  EXPECT_EQ(window().displaySize(), (Size{screenSize().width(), screenSize().height()}));

  window().setFullScreen(false);
  settle();
  EXPECT_FALSE(window().fullScreen());
  EXPECT_FALSE(widget().isFullScreen());
  EXPECT_EQ(widget().size(), QSize(640, 480));
  EXPECT_EQ(window().position(), (Point{120, 80}));
}

TEST_F(QtFullScreenTest, AMoveWhileFullScreenPlacesTheWindowWhenItComesBack) {
  createShown({640, 480});
  window().move({120, 80});
  window().setFullScreen(true);
  settle();

  // A move while in full screen leaves the widget at the screen's corner; the new place is used on
  // leaving.
  window().move({30, 40});
  EXPECT_EQ(widget().pos(), QPoint(0, 0));

  window().setFullScreen(false);
  settle();
  EXPECT_EQ(window().position(), (Point{30, 40}));
  EXPECT_EQ(widget().size(), QSize(640, 480));
}

TEST_F(QtFullScreenTest, AHiddenWindowBecomesFullScreenWhenShown) {
  ASSERT_TRUE(window().create({640, 480}, "morvanta"));
  window().setFullScreen(true);
  EXPECT_TRUE(window().fullScreen());
  EXPECT_FALSE(window().visible());

  window().show();
  settle();
  EXPECT_EQ(widget().size(), screenSize());
}

// A game half the screen's width is scaled by 2 to fill the width. The picture starts at row bar
// and ends just before bar plus twice the game's height.
TEST_F(QtFullScreenTest, ThePictureIsScaledIntoTheMiddleBetweenBlackBars) {
  const Size game = letterboxed();
  const int bar = barHeight();
  createShown(game);
  const QRgb colour = qRgb(0x10, 0x80, 0xF0);
  present(game, colour);
  window().setFullScreen(true);
  settle();

  const QImage client = window().grabClient();
  const int width = screenSize().width();
  ASSERT_EQ(client.size(), screenSize());
  EXPECT_EQ(client.pixel(width / 2, screenSize().height() / 2), colour);
  EXPECT_EQ(client.pixel(0, bar), colour);
  EXPECT_EQ(client.pixel(width - 1, bar + 2 * game.height - 1), colour);
  EXPECT_EQ(client.pixel(width / 2, bar / 2), qRgb(0, 0, 0));
  EXPECT_EQ(client.pixel(width / 2, bar - 1), qRgb(0, 0, 0));
  EXPECT_EQ(client.pixel(width / 2, bar + 2 * game.height), qRgb(0, 0, 0));
  EXPECT_EQ(client.pixel(0, screenSize().height() - 1), qRgb(0, 0, 0));
}

TEST_F(QtFullScreenTest, PicturesPresentedWhileFullScreenAreSmoothlyScaledToo) {
  // A tall game scaled by about one and a half: bars to the left and right.
  const Size game{screenSize().width() / 4, screenSize().height() * 2 / 3};
  createShown(game);
  window().setFullScreen(true);
  settle();
  const QRgb colour = qRgb(0xC0, 0x40, 0x20);
  present(game, colour);
  settle();

  // The picture's target rectangle on screen, which must be as tall as the screen and centred to
  // within one pixel.
  const QRect picture = window().pictureFit().target();
  EXPECT_EQ(picture.height(), screenSize().height());
  EXPECT_LT(picture.width(), screenSize().width());
  EXPECT_LE(std::abs(picture.left() - (screenSize().width() - 1 - picture.right())), 1);
  const QImage client = window().grabClient();
  const int middle = screenSize().height() / 2;
  EXPECT_EQ(client.pixel(picture.center()), colour);
  EXPECT_EQ(client.pixel(picture.left() + 2, 2), colour);
  EXPECT_EQ(client.pixel(picture.right() - 2, picture.bottom() - 2), colour);
  EXPECT_EQ(client.pixel(picture.left() - 2, middle), qRgb(0, 0, 0));
  EXPECT_EQ(client.pixel(picture.right() + 2, middle), qRgb(0, 0, 0));
}

TEST_F(QtFullScreenTest, MousePositionsArriveInGamePixels) {
  const Size game = letterboxed();
  const int bar = barHeight();
  createShown(game);
  window().setFullScreen(true);
  settle();

  sendMouse(QEvent::MouseMove, Qt::NoButton, {10, 0});
  sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {101, bar + 201});
  sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton,
            {screenSize().width() - 1, bar + 2 * game.height - 1});
  sendMouse(QEvent::MouseButtonPress, Qt::RightButton, {0, bar});
  sendMouse(QEvent::MouseButtonRelease, Qt::RightButton, {0, screenSize().height() - 1});

  // Above the picture y is negative; below it, the game's height or more.
  const int aboveThePicture = static_cast<int>(std::floor(-bar / 2.0));
  // Widget positions are halved after the bar is taken off: (101, bar+201) becomes (50, 100).
  EXPECT_EQ(settle(), (std::vector{at(EventType::MouseMove, 5, aboveThePicture),
                                   at(EventType::LeftDown, 50, 100),
                                   at(EventType::LeftUp, game.width - 1, game.height - 1),
                                   at(EventType::RightDown, 0, 0),
                                   at(EventType::RightUp, 0, game.height + (bar - 1) / 2)}));
}

TEST_F(QtFullScreenTest, TheCursorPositionIsInGamePixels) {
  createShown(letterboxed());
  window().setFullScreen(true);
  settle();

  QCursor::setPos(widget().mapToGlobal(QPoint(301, barHeight() + 51)));
  // (301, bar+51) minus the bar and halved gives (150, 25). In a window there is no scaling.
  EXPECT_EQ(window().cursorPosition(), (Point{150, 25}));

  window().setFullScreen(false);
  settle();
  QCursor::setPos(widget().mapToGlobal(QPoint(301, 51)));
  EXPECT_EQ(window().cursorPosition(), (Point{301, 51}));
}

// A window manager that maximises or tiles the window gives it another size: the picture is
// scaled and centred as in full screen, and clicks map back to game pixels.
TEST_F(QtFullScreenTest, AWindowOfAnyOtherSizeScalesThePicture) {
  createShown({320, 240});
  const QRgb colour = qRgb(0x20, 0xA0, 0x40);
  present({320, 240}, colour);
  // A 320 by 240 game in 800 by 480 is scaled by 2 to 640 by 480, leaving 80 pixels at each side.
  // The picture's columns are 80 to 719.
  widget().resize(800, 480);  // twice as tall: scaled by 2, bars of 80 at the sides
  settle();
  EXPECT_FALSE(window().fullScreen());

  const QImage client = window().grabClient();
  ASSERT_EQ(client.size(), QSize(800, 480));
  EXPECT_EQ(client.pixel(400, 240), colour);
  EXPECT_EQ(client.pixel(81, 1), colour);
  EXPECT_EQ(client.pixel(78, 240), qRgb(0, 0, 0));
  EXPECT_EQ(client.pixel(722, 240), qRgb(0, 0, 0));

  // (101, 41) minus the 80-pixel bar and halved gives (10, 20).
  sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {80 + 2 * 10 + 1, 2 * 20 + 1});
  EXPECT_EQ(settle(), (std::vector{at(EventType::LeftDown, 10, 20)}));
}

TEST_F(QtFullScreenTest, AltEnterAndF11AskForTheOtherDisplayMode) {
  createShown({640, 480});
  // Alt+Enter in a window must ask only for full screen, and its Enter must not reach the game as
  // a key.
  sendKey(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
  sendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::AltModifier);
  std::vector<Event> events;
  while (auto event = testPlatform().events().poll()) events.push_back(*event);
  // The requests, and any menu command posted beside them.
  auto requests = [](const std::vector<Event>& list) {
    std::vector<EventType> types;
    for (const Event& e : list) {
      if (e.type == EventType::WindowModeRequest || e.type == EventType::FullScreenRequest ||
          e.type == EventType::Command) {
        types.push_back(e.type);
      }
      EXPECT_NE(e.type, EventType::KeyDown) << "the Enter of Alt+Enter is not a key of the game";
    }
    return types;
  };
  EXPECT_EQ(requests(events), std::vector{EventType::FullScreenRequest});

  window().setFullScreen(true);  // as the engine does for the full-screen row
  settle();
  // F11 in full screen must ask for the windowed mode instead.
  sendKey(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
  events.clear();
  while (auto event = testPlatform().events().poll()) events.push_back(*event);
  EXPECT_EQ(requests(events), std::vector{EventType::WindowModeRequest});
}

}  // namespace
}  // namespace morvanta
