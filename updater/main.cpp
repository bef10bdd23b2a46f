// mvtUpdt: puts the engine build that ships beside it into the games installed here.

#include <filesystem>
#include <memory>
#include <utility>

#include "updater/updater_window.h"
#include "updater/wizard_program.h"

namespace {

// `folder` holds the new engine.
std::unique_ptr<QWidget> openWindow(std::filesystem::path folder, morvanta::DriveMap drives) {
  auto window = std::make_unique<morvanta::UpdaterWindow>(std::move(folder), std::move(drives));
  if (!window->start()) return nullptr;
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  return morvanta::runWizard(
      argc, argv,
      {.name = "morvanta update", .displayName = "morvanta update", .open = openWindow});
}
