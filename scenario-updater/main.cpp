// mvtSUpdt: installs one game's scenario update, described by the Update.inf beside it.

#include <QApplication>
#include <filesystem>
#include <system_error>

#include "common/drives.h"
#include "scenario-updater/scenario_window.h"

namespace {

// The folder holding Update.inf: the first argument, else this program's folder.
std::filesystem::path ownFolder(int argc, char** argv) {
  if (argc >= 2) return std::filesystem::absolute(argv[1]);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The window names the application after the game once it has read Update.inf.
  QApplication::setApplicationName("mvtSUpdt");
  morvanta::ScenarioWindow window(ownFolder(argc, argv), morvanta::DriveMap::fromEnvironment());
  window.show();
  return QApplication::exec();
}
