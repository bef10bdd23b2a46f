#pragma once

#include <QIcon>

namespace morvanta {

// The engine's icon as installed: from the icon theme, else from the share directory
// beside the program's bin directory. A null icon when neither has it.
QIcon installedEngineIcon();

// Gives the application the engine's icon unless it has one. Looking it up loads Qt's
// image plug-ins and reads the icon theme, so it waits for the first window that shows:
// the game window once its first picture is painted, or a box or dialog before it.
void useEngineIcon();

}  // namespace morvanta
