#pragma once
// The style of the game's windows and dialogs: the desktop's own, except that the icon of
// a menu bar's overflow button is read when the button is first drawn rather than when
// the bar is made. Reading it loads Qt's image plug-ins, a few milliseconds on the way to
// the first picture, and the button only shows on a window too narrow for its menus.

#include <QProxyStyle>

namespace morvanta {

class QtGameStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// Makes the style above the application's; call once the QApplication exists.
void useGameStyle();

}  // namespace morvanta
