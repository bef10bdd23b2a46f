#pragma once

#include <QIcon>

namespace morvanta {

// The engine's icon as installed: from the icon theme, else from the share directory
// beside the program's bin directory. A null icon when neither has it.
QIcon installedEngineIcon();

}  // namespace morvanta
