#pragma once

#include <QFont>
#include <QString>

namespace morvanta {

// A proportional Japanese user-interface family of the system; empty when none is
// installed.
QString japaneseUiFamily();

// Menu bars and menus in that family, at the desktop's size: on the Japanese desktop the
// games were made for, the menu font is a Japanese face that draws the Latin letters of a
// caption too. One face for a whole caption also spares the toolkit its search for a
// fallback face on the way to the first picture.
void useJapaneseMenuFont();

// The font a dialog asks for when it is installed, else a Japanese-capable user-interface
// font of the system (the games' dialogs name fonts that ship only with Windows).
QFont dialogFont(const QString& face, int points);

}  // namespace morvanta
