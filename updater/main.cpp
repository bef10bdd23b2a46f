// mvtUpdt: puts the engine build that ships beside it into the games installed here.

#include <QApplication>
#include <filesystem>
#include <system_error>

#include "common/drives.h"
#include "updater/updater_window.h"

namespace {

// The folder holding the new engine: the first argument, else this program's folder.
std::filesystem::path ownFolder(int argc, char** argv) {
  if (argc >= 2) return std::filesystem::absolute(argv[1]);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("morvanta update");
  QApplication::setApplicationDisplayName("morvanta update");
  morvanta::UpdaterWindow window(ownFolder(argc, argv), morvanta::DriveMap::fromEnvironment());
  if (!window.start()) return 0;
  window.show();
  return QApplication::exec();
}
