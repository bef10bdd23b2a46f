#pragma once
// The program around either updater's window: the toolkit's application, the folder the
// wizard works from (the first argument, else the program's own folder), the drives it
// looks on, and the event loop until the window closes.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/drives.h"

namespace morvanta {

struct WizardProgram {
  const char* name;
  // Null when the window names the application itself, once it knows what it updates.
  const char* displayName = nullptr;
  // The window over the wizard's folder and the drives; null when the program ends before
  // showing one.
  std::function<std::unique_ptr<QWidget>(std::filesystem::path folder, DriveMap drives)> open;
};

// The exit status: the event loop's, or 0 when no window was shown. The application keeps
// `argc`, and takes its own options out of the arguments before the folder is read.
int runWizard(int& argc, char** argv, const WizardProgram& program);

}  // namespace morvanta
