// A game controller's input on the desktop goes where the keyboard's would: the game's
// window hears it as keys and clicks, an open menu gets the toolkit's keys, and Start opens
// and closes the menu bar.

#include "platform/qt/qt_controller_delivery.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <optional>
#include <vector>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

ControllerInput input(EventType type, int key = 0, bool repeat = false) {
  ControllerInput in;
  in.event.type = type;
  in.event.key = key;
  in.repeat = repeat;
  return in;
}

ControllerInput start() {
  ControllerInput in;
  in.menuBar = true;
  return in;
}

MenuEntry entry(int id, const char* caption, std::vector<MenuEntry> children = {}) {
  MenuEntry e;
  e.id = id;
  e.caption = caption;
  e.popup = !children.empty();
  e.children = std::move(children);
  return e;
}

class QtControllerDeliveryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window().create({640, 480}, "morvanta"));
    window().setMenu({entry(1, "File(&F)", {entry(11, "Load(&L)"), entry(12, "Exit(&X)")}),
                      entry(2, "Help(&H)", {entry(21, "About(&A)")})});
    window().show();
    window().widget()->activateWindow();
    settle();
    if (QApplication::activeWindow() != window().widget()) {
      GTEST_SKIP() << "the window system gives the test's window no focus";
    }
  }
  void TearDown() override {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window().destroy();
    settle();
  }

  static QtMainWindow& window() { return testPlatform().mainWindow(); }
  static void settle() {
    QCoreApplication::processEvents();
    while (testPlatform().events().poll()) {
    }
  }
  static std::vector<Event> posted() {
    std::vector<Event> events;
    while (std::optional<Event> event = testPlatform().events().poll()) {
      if (event->type != EventType::Paint && event->type != EventType::Activate) {
        events.push_back(*event);
      }
    }
    return events;
  }

  QtControllerDelivery delivery{testPlatform().mainWindow(), testPlatform().menuWindow()};
};

TEST_F(QtControllerDeliveryTest, TheGameHearsTheKeysAndAClickWhereTheMouseIs) {
  for (const ControllerInput& in :
       {input(EventType::KeyDown, vk::kEnter), input(EventType::KeyUp, vk::kEnter),
        input(EventType::KeyDown, vk::kDown), input(EventType::KeyDown, vk::kDown, true),
        input(EventType::KeyUp, vk::kDown), input(EventType::KeyDown, 'S'),
        input(EventType::RightDown), input(EventType::RightUp)}) {
    delivery.deliver(in);
  }
  const std::vector<Event> events = posted();
  // The held key's repeat is the engine's own to make.
  ASSERT_EQ(events.size(), 7u);
  const EventType types[] = {EventType::KeyDown, EventType::KeyUp,   EventType::KeyDown,
                             EventType::KeyUp,   EventType::KeyDown, EventType::RightDown,
                             EventType::RightUp};
  const int keys[] = {vk::kEnter, vk::kEnter, vk::kDown, vk::kDown, 'S', 0, 0};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].type, types[i]) << i;
    EXPECT_EQ(events[i].key, keys[i]) << i;
  }
  const Point cursor = window().cursorPosition();
  EXPECT_EQ(events[5].x, cursor.x);
  EXPECT_EQ(events[5].y, cursor.y);
}

TEST_F(QtControllerDeliveryTest, StartOpensTheFirstMenuWhichTheDPadAndAPickFrom) {
  delivery.deliver(start());
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("File(&F)"));
  // In the menu, the keys are the menu's: the game hears none of them.
  delivery.deliver(input(EventType::KeyDown, vk::kDown));
  delivery.deliver(input(EventType::KeyUp, vk::kDown));
  delivery.deliver(input(EventType::KeyDown, vk::kDown, true));
  ASSERT_NE(menu->activeAction(), nullptr);
  EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Exit(&X)"));
  delivery.deliver(input(EventType::KeyDown, 'A'));
  EXPECT_TRUE(posted().empty());
  delivery.deliver(input(EventType::KeyDown, vk::kEnter));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  const std::vector<Event> events = posted();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, EventType::Command);
  EXPECT_EQ(events[0].id, 12);
}

TEST_F(QtControllerDeliveryTest, StartAgainOrBClosesTheMenusAndGivesTheGameItsKeys) {
  for (const ControllerInput& close : {start(), input(EventType::RightDown)}) {
    delivery.deliver(start());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    delivery.deliver(input(EventType::KeyDown, controller_key::kRight));
    delivery.deliver(close);
    if (close.menuBar) {
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    } else {
      // B backs out one step, as Escape does; a second leaves the bar.
      delivery.deliver(input(EventType::RightUp));
      delivery.deliver(input(EventType::RightDown));
    }
    EXPECT_EQ(QApplication::focusWidget(), window().widget());
    // A release the bar leaves alone passes on to the game's window, as the keyboard's
    // does; no press reaches the game.
    for (const Event& event : posted()) {
      EXPECT_TRUE(event.type == EventType::KeyUp || event.type == EventType::RightUp)
          << int(event.type);
    }
    // The offscreen platform leaves a closed menu the active window, where a window
    // system gives the activation back to the game's window.
    window().widget()->activateWindow();
    settle();
    delivery.deliver(input(EventType::KeyDown, vk::kEnter));
    const std::vector<Event> events = posted();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, vk::kEnter);
  }
}

}  // namespace
}  // namespace morvanta
