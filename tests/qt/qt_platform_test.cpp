/*
 * Drives the Qt main window and event queue through the shared test platform. Each test creates a
 * 640 by 480 window, feeds it frames or synthetic Qt events, and compares what the queue yields
 * with Event values built by small helpers. Teardown destroys the window. drain() empties the
 * queue before and after each test, so leftovers never reach the next one. Activation events are
 * filtered out of drain(), because the window system may add them at any time; the one test that
 * checks activation polls directly instead.
 */
#include "platform/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {

// Found by argument-dependent lookup, so outside the unnamed namespace; static keeps it
// private to this file.
static bool operator==(const Event& a, const Event& b) {
  // All six fields are compared, so the helpers below must leave the fields they do not set at
  // their defaults.
  return a.type == b.type && a.key == b.key && a.x == b.x && a.y == b.y && a.id == b.id &&
         a.active == b.active;
}

// GoogleTest calls this to print an Event in failure messages instead of dumping its raw bytes.
static void PrintTo(const Event& e, std::ostream* out) {
  *out << "{type " << static_cast<int>(e.type) << ", key " << e.key << ", at " << e.x << "," << e.y
       << ", id " << e.id << ", active " << e.active << "}";
}

namespace {

constexpr Size kClient{640, 480};
// The largest 32-bit value, passed to waitFor() as a wait with no practical limit.
constexpr std::uint32_t kForever = std::numeric_limits<std::uint32_t>::max();

class QtPlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    // The window is created hidden; tests that need painting or real input call show() themselves.
    ASSERT_TRUE(window().create(kClient, "morvanta"));
    // Clears whatever creating the window queued, so each test sees only its own events.
    drain();
  }
  void TearDown() override {
    window().destroy();
    drain();
  }

  static QtMainWindow& window() { return testPlatform().mainWindow(); }
  static QtEventQueue& events() { return testPlatform().events(); }
  static QWidget& widget() { return *window().widget(); }

  // Everything waiting, without the activation changes the window system adds on its own.
  static std::vector<Event> drain() {
    std::vector<Event> out;
    while (auto event = events().poll()) {
      // Activate events are skipped here; ActivationChangesAreReported polls directly for that
      // reason.
      if (event->type != EventType::Activate) out.push_back(*event);
    }
    return out;
  }

  static void send(QEvent&& event) { QCoreApplication::sendEvent(&widget(), &event); }

  static QMouseEvent mouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // A press reports its own button as held, while a release or move reports none; mapToGlobal
    // supplies the screen position that QMouseEvent also wants.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    return QMouseEvent(type, at, widget().mapToGlobal(at), button, held, Qt::NoModifier);
  }
};

// A frame in the engine's layout, every pixel the same colour.
struct SolidFrame {
  int width;
  int height;
  std::uint8_t blue, green, red;
  // Each row is width * 3 bytes rounded up to a multiple of 4: width 5 gives 15, stored as 16;
  // width 640 gives 1920, already aligned.
  int stride = (width * 3 + 3) & ~3;
  // Members initialise in declaration order, so stride is set before makeBytes() reads it; moving
  // bytes above stride would break that.
  std::vector<std::uint8_t> bytes = makeBytes();

  std::vector<std::uint8_t> makeBytes() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint8_t* pixel = out.data() + static_cast<std::size_t>(y) * stride + x * 3;
        // Bytes go blue, green, red, so the frame {0x30, 0x20, 0x10} reads back as qRgb(0x10,
        // 0x20, 0x30).
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
      }
    }
    return out;
  }
  FrameView view() const { return {width, height, stride, bytes}; }
};

Event keyEvent(EventType type, int key) {
  Event event;
  event.type = type;
  event.key = key;
  return event;
}

Event pointEvent(EventType type, int x, int y) {
  Event event;
  event.type = type;
  event.x = x;
  event.y = y;
  return event;
}

// id defaults to 0, matching an Event left at its default, so plainEvent(type) compares equal to
// events carrying no id.
Event plainEvent(EventType type, int id = 0) {
  Event event;
  event.type = type;
  event.id = id;
  return event;
}

// The window starts at the client size and may take any other (the picture is scaled).
TEST_F(QtPlatformTest, WindowIsCreatedHiddenAtTheClientSize) {
  EXPECT_TRUE(window().exists());
  EXPECT_FALSE(window().visible());
  EXPECT_EQ(widget().size(), QSize(640, 480));
  const Qt::WindowFlags flags = widget().windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  // A maximise button is expected, since the window may take any size.
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(widget().windowTitle(), QString("morvanta"));

  window().show();
  EXPECT_TRUE(window().visible());

  window().destroy();
  EXPECT_FALSE(window().exists());
  EXPECT_FALSE(window().visible());
}

TEST_F(QtPlatformTest, CaptionIsConvertedFromCp932) {
  window().setCaption("\x83\x65\x83\x58\x83\x67");  // テスト
  EXPECT_EQ(widget().windowTitle(), QString::fromUtf8("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"));
}

TEST_F(QtPlatformTest, PresentedRectangleIsPaintedOverABlackBackground) {
  window().show();
  // Before anything is presented, the client is black.
  EXPECT_EQ(window().grabClient().pixel(100, 100), qRgb(0, 0, 0));

  const SolidFrame frame{640, 480, 0x30, 0x20, 0x10};
  // {100, 50, 200, 150} is left, top, right, bottom, so (199, 149) is inside and x 99 or y 150 is
  // outside.
  window().present(frame.view(), {100, 50, 200, 150});
  drain();

  const QImage client = window().grabClient();
  ASSERT_EQ(client.size(), QSize(640, 480));
  EXPECT_EQ(client.pixel(100, 50), qRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(client.pixel(199, 149), qRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(client.pixel(99, 50), qRgb(0, 0, 0));
  EXPECT_EQ(client.pixel(100, 150), qRgb(0, 0, 0));
}

TEST_F(QtPlatformTest, ClientSizeCanChangeKeepingThePicture) {
  const SolidFrame frame{640, 480, 0xFF, 0xFF, 0xFF};
  window().present(frame.view(), {0, 0, 640, 480});
  window().setClientSize({800, 600});

  const QImage client = window().grabClient();
  ASSERT_EQ(client.size(), QSize(800, 600));
  EXPECT_EQ(client.pixel(639, 479), qRgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(client.pixel(700, 500), qRgb(0, 0, 0));
}

TEST_F(QtPlatformTest, MoveSetsTheOuterPosition) {
  window().move({120, 80});
  EXPECT_EQ(window().position(), (Point{120, 80}));
  // The outer size includes the window frame, so it can only match or exceed the client size.
  EXPECT_GE(window().outerSize().width, kClient.width);
  EXPECT_GE(window().outerSize().height, kClient.height);
  EXPECT_GT(window().displaySize().width, 0);
  EXPECT_GT(window().displaySize().height, 0);
}

TEST_F(QtPlatformTest, PostedEventsArePolledInOrder) {
  events().post(plainEvent(EventType::Command, 7));
  events().post(keyEvent(EventType::KeyDown, vk::kEsc));
  events().post(plainEvent(EventType::Quit));

  EXPECT_EQ(drain(),
            (std::vector{plainEvent(EventType::Command, 7), keyEvent(EventType::KeyDown, vk::kEsc),
                         plainEvent(EventType::Quit)}));
  // After drain() the queue is empty, so poll() returns no value rather than repeating the last
  // event.
  EXPECT_FALSE(events().poll().has_value());
}

TEST_F(QtPlatformTest, WaitForReturnsAtOnceWhileEventsAreWaiting) {
  events().post(plainEvent(EventType::Quit));
  events().waitFor(kForever);  // would hang past the test's time limit if it blocked
  EXPECT_EQ(drain(), std::vector{plainEvent(EventType::Quit)});
}

TEST_F(QtPlatformTest, WaitForWakesWhenTheWindowQueuesInput) {
  window().show();
  drain();
  // postEvent only queues the key in Qt's own queue; it reaches the engine queue only if waitFor()
  // processes Qt events while waiting.
  QCoreApplication::postEvent(&widget(),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
  events().waitFor(kForever);
  EXPECT_EQ(drain(), std::vector{keyEvent(EventType::KeyDown, vk::kSpace)});
}

// Timers due inside the wait fire during it; they queue nothing for the engine, so the
// wait goes on until its own time is up. A wait that returned early would leave the later
// timer unfired (nothing else processes Qt's events before the check).
TEST_F(QtPlatformTest, WaitForReturnsWhenTimeIsUp) {
  bool early = false;
  bool late = false;
  // Precise timers keep the 5 and 30 ms deadlines close to exact, both well inside the 40 ms wait.
  QTimer::singleShot(std::chrono::milliseconds(5), Qt::PreciseTimer, [&] { early = true; });
  QTimer::singleShot(std::chrono::milliseconds(30), Qt::PreciseTimer, [&] { late = true; });
  events().waitFor(40);
  EXPECT_TRUE(early);
  EXPECT_TRUE(late);
  // The timers queue nothing for the engine, so the wait ended on its time limit.
  EXPECT_EQ(drain(), std::vector<Event>{});
}

// The engine repeats held keys itself: the window system's repeats, press or release,
// would double them.
TEST_F(QtPlatformTest, KeysBecomeVirtualKeyEventsWithoutTheWindowSystemsRepeats) {
  // The fifth argument true marks a window-system auto-repeat; both the repeated release and the
  // repeated press are expected to vanish.
  send(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true));
  send(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true));
  send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
  // No Event is expected for the volume key, so keys without a virtual-key mapping are dropped;
  // Tab is expected as key code 9.
  send(QKeyEvent(QEvent::KeyPress, Qt::Key_VolumeUp, Qt::NoModifier));
  send(QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));

  EXPECT_EQ(drain(),
            (std::vector{keyEvent(EventType::KeyDown, vk::kEnter),
                         keyEvent(EventType::KeyUp, vk::kEnter), keyEvent(EventType::KeyDown, 9)}));
}

TEST_F(QtPlatformTest, MouseButtonsAndMovesCarryClientPositions) {
  // Positions are widget-local, and the events carry them unchanged as client coordinates.
  send(mouse(QEvent::MouseMove, Qt::NoButton, {5, 6}));
  send(mouse(QEvent::MouseButtonPress, Qt::LeftButton, {12, 34}));
  send(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {13, 35}));
  send(mouse(QEvent::MouseButtonPress, Qt::RightButton, {600, 400}));
  send(mouse(QEvent::MouseButtonRelease, Qt::RightButton, {601, 401}));
  // The middle button is expected to produce no Event at all.
  send(mouse(QEvent::MouseButtonPress, Qt::MiddleButton, {1, 1}));

  EXPECT_EQ(drain(),
            (std::vector{
                pointEvent(EventType::MouseMove, 5, 6), pointEvent(EventType::LeftDown, 12, 34),
                pointEvent(EventType::LeftUp, 13, 35), pointEvent(EventType::RightDown, 600, 400),
                pointEvent(EventType::RightUp, 601, 401)}));
}

TEST_F(QtPlatformTest, ActivationChangesAreReported) {
  send(QEvent(QEvent::WindowActivate));
  send(QEvent(QEvent::WindowDeactivate));

  // drain() would discard Activate events, so the queue is polled directly here.
  std::vector<Event> activations;
  while (auto event = events().poll()) activations.push_back(*event);
  // Exactly two are expected: the synthetic activate and deactivate. Any that the window system
  // adds would change the count.
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].type, EventType::Activate);
  EXPECT_TRUE(activations[0].active);
  EXPECT_FALSE(activations[1].active);
}

TEST_F(QtPlatformTest, ClosingTheWindowOnlyAsksTheEngine) {
  window().show();
  drain();

  // QWidget::close() returns false when the close event is ignored, so the window stays open.
  EXPECT_FALSE(widget().close());

  EXPECT_TRUE(window().exists());
  EXPECT_TRUE(window().visible());
  // A Close event is queued instead, leaving the decision to the engine.
  EXPECT_EQ(drain(), std::vector{plainEvent(EventType::Close)});
}

}  // namespace
}  // namespace morvanta
