// The game's style reads the menu bar's overflow icon late; the icon must still be the
// desktop style's own once something draws it.

#include "platform/qt/qt_game_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QWidget>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

QImage drawn(const QIcon& icon) {
  return icon.pixmap(QSize(16, 16)).toImage();
}

TEST(QtGameStyle, IconsLookAsTheDesktopStyleDrawsThem) {
  testPlatform();
  QtGameStyle style;
  const QStyle& base = *style.baseStyle();
  for (QStyle::StandardPixmap icon : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                      QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogOkButton}) {
    const QImage expected = drawn(base.standardIcon(icon));
    EXPECT_FALSE(style.standardIcon(icon).isNull()) << icon;
    EXPECT_EQ(drawn(style.standardIcon(icon)), expected) << icon;
  }
}

// The application runs in the game's style, and a menu bar too narrow for its menus shows
// the overflow button with the desktop's icon.
TEST(QtGameStyle, ANarrowMenuBarsOverflowButtonShowsTheIcon) {
  testPlatform();
  ASSERT_NE(dynamic_cast<QtGameStyle*>(QApplication::style()), nullptr);
  QWidget window;
  window.resize(60, 40);
  auto* bar = new QMenuBar(&window);
  bar->setNativeMenuBar(false);
  for (const char* title : {"File", "Options", "Window", "Help"}) bar->addMenu(title);
  bar->setGeometry(0, 0, 60, bar->heightForWidth(60));
  window.show();
  QApplication::processEvents();

  auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  EXPECT_TRUE(overflow->isVisible());
  const QStyle& base = *static_cast<QtGameStyle*>(QApplication::style())->baseStyle();
  EXPECT_EQ(drawn(overflow->icon()),
            drawn(base.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
}

}  // namespace
}  // namespace morvanta
