#pragma once

#include <memory>

class QApplication;

namespace morvanta {

// The QApplication, made so that a machine without a display gets one line on standard
// error (pointing to the headless runner) and exit status 1, instead of the platform
// plugin's lines and an abort; the plugin's complaints while it looks for a display are
// then held back. Whether there is one is asked first (DisplayProbe): where a display
// answers, a start that fails prints the toolkit's own messages and exits with 1 as well.
// Later messages pass as usual.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

}  // namespace morvanta
