// mvtSUpdt: installs one game's scenario update, described by the Update.inf beside it.

#include <filesystem>
#include <memory>
#include <utility>

#include "scenario-updater/scenario_window.h"
#include "updater/wizard_program.h"

namespace {

// `folder` holds Update.inf.
std::unique_ptr<QWidget> openWindow(std::filesystem::path folder, morvanta::DriveMap drives) {
  return std::make_unique<morvanta::ScenarioWindow>(std::move(folder), std::move(drives));
}

}  // namespace

int main(int argc, char** argv) {
  // The window names the application after the game once it has read Update.inf.
  return morvanta::runWizard(argc, argv,
                             {.name = "mvtSUpdt", .displayName = nullptr, .open = openWindow});
}
