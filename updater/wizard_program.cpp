/*
 * Creates the Qt application, opens the program's window over the wizard's folder and the
 * environment's drives, and runs the event loop.
 */
#include "updater/wizard_program.h"

#include <QApplication>
#include <system_error>

namespace morvanta {
namespace {

std::filesystem::path wizardFolder(int argc, char** argv) {
  if (argc >= 2) return std::filesystem::absolute(argv[1]);
  std::error_code ec;
  // On Linux this link names the running executable; if it cannot be read, the current folder is
  // used.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int runWizard(int& argc, char** argv, const WizardProgram& program) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(program.name);
  if (program.displayName) QApplication::setApplicationDisplayName(program.displayName);
  std::unique_ptr<QWidget> window =
      program.open(wizardFolder(argc, argv), DriveMap::fromEnvironment());
  if (!window) return 0;
  window->show();
  return QApplication::exec();
}

}  // namespace morvanta
