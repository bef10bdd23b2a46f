#pragma once

#include "platform/qt/qt_platform.h"

namespace morvanta {

// The one QtPlatform, and so the one QApplication, that the whole test program shares;
// it exists while tests run and uses the offscreen platform plugin unless told otherwise.
QtPlatform& testPlatform();

}  // namespace morvanta
