#pragma once

#include <QFont>
#include <QString>

namespace morvanta {

// The font a dialog asks for when it is installed, else a Japanese-capable user-interface
// font of the system (the games' dialogs name fonts that ship only with Windows).
QFont dialogFont(const QString& face, int points);

}  // namespace morvanta
