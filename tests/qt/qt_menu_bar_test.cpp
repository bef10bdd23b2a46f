// The menu tree mirrored into Qt menu bars: on the game's window above the picture, and
// in the strip over a full-screen game.

#include "platform/qt/qt_menu_bar.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include "platform/qt/qt_dialog_font.h"
#include "platform/qt/qt_game_widget.h"
#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

// Builds a plain row that is enabled, unchecked, not a radio row and has no children.
MenuEntry item(int id, const char* caption) {
  MenuEntry e;
  e.id = id;
  e.caption = caption;
  return e;
}

MenuEntry separator(int id) {
  MenuEntry e;
  e.id = id;
  e.separator = true;
  return e;
}

// A popup keeps its own id and caption and holds its rows as children.
MenuEntry popup(int id, const char* caption, std::vector<MenuEntry> children) {
  MenuEntry e = item(id, caption);
  e.popup = true;
  e.children = std::move(children);
  return e;
}

// File holds a greyed Load row, a separator and Exit (id 9). Options holds a Speed submenu with
// two radio rows, Fast checked and Slow (id 17), and a checked BGM toggle that is not a radio row.
MenuTree sample() {
  MenuEntry speed = item(15, "Fast(&F)");
  speed.radio = true;
  speed.checked = true;
  MenuEntry slow = item(17, "Slow(&S)");
  slow.radio = true;
  MenuEntry music = item(10, "BGM(&B)");
  music.checked = true;
  MenuEntry load = item(6, "Load(&L)...");
  load.greyed = true;
  return {popup(0, "File(&F)", {load, separator(7), item(9, "Exit(&X)")}),
          popup(30, "Options(&O)", {popup(2, "Speed(&M)", {speed, slow}), music})};
}

// In Qt 6, QAction::menu is a template that must be told the menu type.
QMenu* menuOf(QAction* action) {
  return action->menu<QMenu*>();
}

// As on a Japanese desktop, menus draw their whole captions in a Japanese face, at the
// desktop's size.
TEST(QtMenuFont, MenusUseTheJapaneseUserInterfaceFace) {
  testPlatform().mainWindow();
  const QString family = japaneseUiFamily();
  // The face cannot be checked without a Japanese font, so the test is skipped rather than failed.
  if (family.isEmpty()) GTEST_SKIP() << "no Japanese font installed";
  QWidget window;
  auto* bar = new QMenuBar(&window);
  QMenu* menu = bar->addMenu(QStringLiteral("File"));
  // Polishing applies the style and its fonts now. Without it, font() could still return the
  // widgets' unpolished font.
  bar->ensurePolished();
  menu->ensurePolished();
  for (const QFont& font : {bar->font(), menu->font()}) {
    EXPECT_EQ(font.family(), family);
    EXPECT_EQ(font.pointSizeF(), QApplication::font().pointSizeF());
  }
}

// A greyed row is disabled, a separator stays a separator, and a plain row is not checkable. A
// checked row that is not a radio row is checkable but has no action group.
TEST(QtMenuBarMirror, ShowsCaptionsMarksAndGreying) {
  QMenuBar bar;
  QtMenuBarMirror mirror(bar, [](int) {});
  mirror.show(sample());

  const QList<QAction*> top = bar.actions();
  ASSERT_EQ(top.size(), 2);
  EXPECT_EQ(top[0]->text(), "File(&F)");
  EXPECT_EQ(top[1]->text(), "Options(&O)");
  const QList<QAction*> file = menuOf(top[0])->actions();
  ASSERT_EQ(file.size(), 3);
  EXPECT_FALSE(file[0]->isEnabled());
  EXPECT_TRUE(file[1]->isSeparator());
  EXPECT_FALSE(file[2]->isCheckable());

  const QList<QAction*> options = menuOf(top[1])->actions();
  ASSERT_EQ(options.size(), 2);
  EXPECT_TRUE(options[1]->isCheckable());
  EXPECT_TRUE(options[1]->isChecked());
  EXPECT_EQ(options[1]->actionGroup(), nullptr);
  const QList<QAction*> speeds = menuOf(options[0])->actions();
  ASSERT_EQ(speeds.size(), 2);
  EXPECT_TRUE(speeds[0]->isChecked());
  EXPECT_FALSE(speeds[1]->isChecked());
  // Radio rows share a group, so the style draws bullets.
  ASSERT_NE(speeds[0]->actionGroup(), nullptr);
  // Both radio rows of one popup must share a single exclusive group.
  EXPECT_EQ(speeds[0]->actionGroup(), speeds[1]->actionGroup());
  EXPECT_TRUE(speeds[0]->actionGroup()->isExclusive());
}

// When only marks, greying or a caption change, the same QAction objects are updated in place. A
// new top-level popup rebuilds the bar, and an empty tree leaves it with no actions.
// tree[1].children[0].children[0] is the Fast row under Options and Speed.
TEST(QtMenuBarMirror, MarkChangesKeepTheActionsAndNewRowsRebuild) {
  QMenuBar bar;
  QtMenuBarMirror mirror(bar, [](int) {});
  MenuTree tree = sample();
  mirror.show(tree);
  QAction* fast = menuOf(menuOf(bar.actions()[1])->actions()[0])->actions()[0];

  tree[1].children[0].children[0].checked = false;
  tree[1].children[0].children[1].checked = true;
  tree[0].children[0].greyed = false;
  tree[0].children[2].caption = "Quit(&Q)";
  mirror.show(tree);
  QAction* fastAfter = menuOf(menuOf(bar.actions()[1])->actions()[0])->actions()[0];
  EXPECT_EQ(fastAfter, fast);
  EXPECT_FALSE(fast->isChecked());
  EXPECT_TRUE(menuOf(menuOf(bar.actions()[1])->actions()[0])->actions()[1]->isChecked());
  EXPECT_TRUE(menuOf(bar.actions()[0])->actions()[0]->isEnabled());
  EXPECT_EQ(menuOf(bar.actions()[0])->actions()[2]->text(), "Quit(&Q)");

  tree.push_back(popup(4, "Help(&H)", {item(20, "About(&V)...")}));
  mirror.show(tree);
  ASSERT_EQ(bar.actions().size(), 3);
  EXPECT_EQ(menuOf(bar.actions()[2])->actions()[0]->text(), "About(&V)...");

  mirror.show({});
  EXPECT_TRUE(bar.actions().isEmpty());
}

// Triggering a row reports the row's own id: Exit gives 9 and Slow gives 17, in trigger order.
TEST(QtMenuBarMirror, ChoosingAnEntryReportsItsIdentifier) {
  QMenuBar bar;
  std::vector<int> chosen;
  QtMenuBarMirror mirror(bar, [&chosen](int id) { chosen.push_back(id); });
  mirror.show(sample());
  menuOf(bar.actions()[0])->actions()[2]->trigger();
  menuOf(menuOf(bar.actions()[1])->actions()[0])->actions()[1]->trigger();
  EXPECT_EQ(chosen, (std::vector<int>{9, 17}));
}

class QtWindowMenuTest : public testing::Test {
 protected:
  // The strip is destroyed before the game window, and the queue is drained afterwards, so the
  // next test starts with no windows and no events.
  void TearDown() override {
    testPlatform().menuWindow().destroy();
    window().destroy();
    settle();
  }
  static QtMainWindow& window() { return testPlatform().mainWindow(); }
  // Drains every queued event and returns all of them except Activate.
  static std::vector<Event> settle() {
    std::vector<Event> out;
    while (auto event = testPlatform().events().poll()) {
      if (event->type != EventType::Activate) out.push_back(*event);
    }
    return out;
  }
};

// The bar takes the top line, the widget grows by that line, and the picture keeps 640 by 480 just
// below the bar.
TEST_F(QtWindowMenuTest, TheBarSitsAboveThePictureWhichKeepsItsSize) {
  ASSERT_TRUE(window().create({640, 480}, "morvanta"));
  window().show();
  window().setMenu(sample());
  settle();
  auto* widget = static_cast<QtGameWidget*>(window().widget());
  QMenuBar* bar = widget->menuBar();
  ASSERT_NE(bar, nullptr);
  const int line = widget->menuHeight();
  EXPECT_GT(line, 0);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 640, line));
  EXPECT_EQ(widget->size(), QSize(640, 480 + line));
  EXPECT_EQ(window().pictureFit().target(), QRect(0, line, 640, 480));

  // A click just below the bar is on the picture's top row.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, line),
                    widget->mapToGlobal(QPointF(5, line)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The picture starts at the bar's bottom edge, so y equal to line maps to game y 0 and x stays
  // 5. With a 20-pixel bar, for example, widget y 20 becomes game y 0.
  QCoreApplication::sendEvent(widget, &press);
  const std::vector<Event> events = settle();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().type, EventType::LeftDown);
  EXPECT_EQ(events.back().x, 5);
  EXPECT_EQ(events.back().y, 0);

  // Full screen leaves the menu to the strip; back in the window the bar returns.
  window().setFullScreen(true);
  settle();
  // In full screen the bar is hidden and takes no height. Leaving full screen restores the earlier
  // 640 by (480 + line) size.
  EXPECT_EQ(widget->menuHeight(), 0);
  EXPECT_TRUE(bar->isHidden());
  window().setFullScreen(false);
  settle();
  EXPECT_EQ(widget->size(), QSize(640, 480 + line));

  // Removing the menu takes away the line, so the widget is left at the picture's own size.
  window().setMenu({});
  EXPECT_EQ(widget->menuHeight(), 0);
  EXPECT_EQ(widget->size(), QSize(640, 480));
}

// The player's size stays through marks moving, rows coming and the game asking again for
// the size it has; only a new size of the game's resizes the window.
TEST_F(QtWindowMenuTest, AWindowThePlayerResizedKeepsItsSize) {
  ASSERT_TRUE(window().create({640, 480}, "morvanta"));
  window().show();
  window().setMenu(sample());
  settle();
  auto* widget = static_cast<QtGameWidget*>(window().widget());
  const int line = widget->menuHeight();
  widget->resize(1000, 700);
  settle();
  // From here the player's 1000 by 700 must survive changed marks, an added row and a repeat of
  // the current 640 by 480 request. Only 800 by 600 resizes the widget, to 800 by (600 + line).
  ASSERT_EQ(widget->size(), QSize(1000, 700));

  MenuTree marked = sample();
  marked[1].children[0].children[0].checked = false;  // another speed row chosen
  marked[1].children[0].children[1].checked = true;
  marked[1].children[1].checked = false;  // music switched off
  window().setMenu(marked);
  EXPECT_EQ(widget->size(), QSize(1000, 700)) << "marks";
  MenuTree grown = marked;
  grown[0].children.push_back(item(8, "Title(&T)"));
  window().setMenu(grown);
  EXPECT_EQ(widget->size(), QSize(1000, 700)) << "a row more";
  window().setClientSize({640, 480});
  EXPECT_EQ(widget->size(), QSize(1000, 700)) << "the size the game has";
  // The picture is scaled into the space under the bar, so its height is 700 - line.
  EXPECT_EQ(window().pictureFit().target().height(), 700 - line) << "scaled to the window";

  window().setClientSize({800, 600});
  EXPECT_EQ(widget->size(), QSize(800, 600 + line)) << "the game's new size";
}

TEST_F(QtWindowMenuTest, ChoosingFromTheStripHidesItAndPostsTheCommand) {
  ASSERT_TRUE(window().create({640, 480}, "morvanta"));
  window().show();
  QtMenuWindow& strip = testPlatform().menuWindow();
  // The strip's width is given in pixels, here the width of the game window.
  ASSERT_TRUE(strip.create(640, "morvanta"));
  strip.setMenu(sample());
  strip.show();
  settle();
  auto* bar = strip.widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 2);
  // Triggering Exit must hide the strip and queue exactly one Command event carrying id 9.
  menuOf(bar->actions()[0])->actions()[2]->trigger();
  EXPECT_FALSE(strip.visible());
  const std::vector<Event> events = settle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, EventType::Command);
  EXPECT_EQ(events[0].id, 9);
}

}  // namespace
}  // namespace morvanta
