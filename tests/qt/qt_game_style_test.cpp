// The game's style reads the menu bar's overflow icon late, from its base style, once and
// only when something draws it; every other icon is the base style's own, asked at once.

#include "platform/qt/qt_game_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QRgb>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <memory>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

QImage drawn(const QIcon& icon) {
  return icon.pixmap(QSize(16, 16)).toImage();
}

// A base style whose icons are plain squares of a colour of their own, counting how often
// each was asked for, so that what the game's style hands out can be told from the desktop's.
class MarkingStyle final : public QProxyStyle {
 public:
  static QRgb colourOf(StandardPixmap icon) { return qRgb(0x20, 0x40 + int(icon), 0x60); }

  QIcon standardIcon(StandardPixmap icon, const QStyleOption*, const QWidget*) const override {
    ++asked[icon];
    QPixmap square(16, 16);
    square.fill(colourOf(icon));
    return QIcon(square);
  }

  mutable std::map<StandardPixmap, int> asked;
};

QRgb middleOf(const QImage& image) {
  return image.isNull() ? 0 : image.pixel(8, 8);
}

TEST(QtGameStyle, TheOverflowIconIsReadFromTheBaseStyleOnlyWhenFirstDrawn) {
  testPlatform();
  QtGameStyle style;
  auto* base = new MarkingStyle;  // the proxy style owns its base
  style.setBaseStyle(base);
  constexpr QStyle::StandardPixmap kOverflow = QStyle::SP_ToolBarHorizontalExtensionButton;

  // The widget the icon was made for may be gone by the time it is drawn.
  auto owner = std::make_unique<QWidget>();
  const QIcon icon = style.standardIcon(kOverflow, nullptr, owner.get());
  owner.reset();
  // Setting the icon on a button asks whether it is null: that must not read it either.
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(base->asked[kOverflow], 0);

  EXPECT_EQ(middleOf(drawn(icon)), MarkingStyle::colourOf(kOverflow));
  EXPECT_EQ(base->asked[kOverflow], 1);
  EXPECT_EQ(middleOf(drawn(icon)), MarkingStyle::colourOf(kOverflow));
  EXPECT_EQ(base->asked[kOverflow], 1);
}

TEST(QtGameStyle, OtherIconsAreTheBaseStylesAskedAtOnce) {
  testPlatform();
  QtGameStyle style;
  auto* base = new MarkingStyle;  // the proxy style owns its base
  style.setBaseStyle(base);
  for (QStyle::StandardPixmap icon : {QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogOkButton}) {
    const QIcon made = style.standardIcon(icon);
    EXPECT_EQ(base->asked[icon], 1) << icon;
    EXPECT_EQ(middleOf(drawn(made)), MarkingStyle::colourOf(icon)) << icon;
  }
}

// The icon may be drawn after the style it was made from was replaced and deleted: it is then
// empty rather than read from a style that is gone.
TEST(QtGameStyle, AnOverflowIconOutlivingItsBaseStyleDrawsNothing) {
  testPlatform();
  QtGameStyle style;
  style.setBaseStyle(new MarkingStyle);
  const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  auto* replacement = new MarkingStyle;
  style.setBaseStyle(replacement);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(drawn(icon).isNull());
  EXPECT_EQ(replacement->asked[QStyle::SP_ToolBarHorizontalExtensionButton], 0);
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
  EXPECT_FALSE(drawn(overflow->icon()).isNull());
  EXPECT_EQ(drawn(overflow->icon()),
            drawn(base.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
}

}  // namespace
}  // namespace morvanta
