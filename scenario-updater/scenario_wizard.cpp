#include "scenario-updater/scenario_wizard.h"

#include <iostream>
#include <system_error>
#include <utility>

#include "common/cp932.h"
#include "common/dos_attributes.h"
#include "common/file.h"
#include "common/game_path.h"
#include "common/profile.h"
#include "common/registry.h"
#include "scenario-updater/data_name.h"
#include "scenario-updater/scenario_texts.h"
#include "updater/inside_folder.h"

namespace morvanta {
namespace {

namespace text = scenario_text;

constexpr std::string_view kUpdateInf = "Update.inf";
constexpr std::string_view kReadme = "Readme.txt";

std::filesystem::path below(const std::filesystem::path& folder, std::string_view name) {
  std::filesystem::path path = folder;
  for (const std::string& part : splitWindowsPath(name)) path = resolveWindowsComponent(path, part);
  return path;
}

bool isPresent(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool isLink(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

}  // namespace

ScenarioWizard::ScenarioWizard(ScenarioView& view, std::filesystem::path ownFolder, DriveMap drives)
    : view_(view), ownFolder_(std::move(ownFolder)), drives_(std::move(drives)) {}

void ScenarioWizard::start() {
  info_ = readUpdateInfo(resolveGamePath(ownFolder_, kUpdateInf));
  view_.setTitle(info_.title);
  view_.setCaption(info_.title + cp932Text(text::kCaptionTail));
  if (auto readme = readWholeFile(resolveGamePath(ownFolder_, kReadme))) {
    view_.setReadme(std::string(readme->begin(), readme->end()));
  }
  step_ = Ready;
  view_.showPage(ScenarioPage::Intro);
  view_.setButtonCaption(cp932Text(text::kStart));
}

void ScenarioWizard::next() {
  if (step_ == Ready) {
    run();
  } else {
    view_.closeWindow();
  }
}

void ScenarioWizard::run() {
  succeeded_ = false;
  const auto game = findInstallation();
  if (!game) {
    view_.appendLine(info_.title + cp932Text(text::kNotSetUp));
    return finish();
  }
  const std::string where = scenarioLocation(*game);
  if (where.empty()) {
    append(text::kEnvironmentBroken);
    append(text::kMaybeNotSetUp);
    append(text::kSetUpAgain);
    return finish();
  }
  auto log = openSetupLog(*game);
  if (!log) {
    append(text::kNoSetupLog);
    append(text::kMaybeNotSetUp);
    append(text::kSetUpAgain);
    return finish();
  }
  view_.clearLog();
  view_.showPage(ScenarioPage::Progress);
  view_.setButtonEnabled(false);
  // The game reads its scenario from the hard disk only once every file is there: a switch
  // before a failed copy would leave it pointing at a scenario that was never installed.
  succeeded_ = installFiles(*game, *log) && switchScenarioToDisk(*game, where);
  if (succeeded_) {
    append("");
    append(text::kSucceeded);
  }
  finish();
}

// Where the registry says the game is, both as the installer wrote it and on this machine.
// A path on a drive this machine does not have is no installation either.
std::optional<ScenarioWizard::Installation> ScenarioWizard::findInstallation() {
  const auto& prefix = drives_.prefix();
  if (!prefix) return std::nullopt;
  auto setupPath = readCurrentUserString(*prefix, info_.regKey, "SetupPath");
  if (!setupPath || setupPath->empty()) return std::nullopt;
  // The installer ends the path with a backslash; without one, "Data" would be joined to the
  // folder's own name and point into a neighbouring folder.
  if (!endsWithWindowsSeparator(*setupPath)) *setupPath += '\\';
  auto local = drives_.toLocalPath(*setupPath);
  if (!local) return std::nullopt;
  return Installation{std::move(*setupPath), std::move(*local)};
}

std::string ScenarioWizard::scenarioLocation(const Installation& game) {
  return readProfileString(resolveGamePath(game.local, "morvanta.env"), "Environment", "MSD", "",
                           2);
}

bool ScenarioWizard::switchScenarioToDisk(const Installation& game, const std::string& where) {
  if (where == "I") return true;
  const auto environment = resolveGamePath(game.local, "morvanta.env");
  // If the switch does not stick, the engine would go on reading the scenario from the disc
  // and the update would have no effect: that is a failure, not a success.
  if (!writeProfileString(environment, "Environment", "MSD", "I")) {
    append(text::kEnvironmentUnwritable);
    return false;
  }
  return true;
}

// The log is appended to in place, so a link of its name is refused wherever it leads (the
// open would refuse it too; this says why).
std::optional<SetupLog> ScenarioWizard::openSetupLog(const Installation& game) {
  const auto path = resolveGamePath(game.local, "setup.log");
  if (isLink(path)) {
    std::cerr << "refused to write " << path << ": a symbolic link\n";
    return std::nullopt;
  }
  return SetupLog::open(path);
}

bool ScenarioWizard::installFiles(const Installation& game, SetupLog& log) {
  const auto data = resolveGamePath(game.local, "Data");
  std::error_code ec;
  if (!std::filesystem::is_directory(data, ec)) {
    append(text::kNoDataFolder);
    append(text::kScenarioNotSetUp);
    append(text::kCustomSetup);
    append(text::kSetUpScenario);
    return false;
  }
  for (const std::string& listed : info_.files) {
    if (!installFile(game, data, listed, log)) return false;
  }
  return true;
}

bool ScenarioWizard::installFile(const Installation& game, const std::filesystem::path& data,
                                 const std::string& listed, SetupLog& log) {
  view_.appendLine(listed + cp932Text(text::kUpdating));
  view_.keepResponsive();
  const auto name = dataFileName(listed);
  if (!name) {
    appendFailure(cp932Text(text::kBadName) + listed);
    return false;
  }
  const std::string copyFailed =
      cp932Text(text::kCopyFailed) + listed + cp932Text(text::kCopyFailedTail);
  // A folder on the way may be a link planted in the game folder; the write goes to where the
  // folder really is, and nowhere outside the game.
  const auto target = placeInsideFolder(game.local, below(data, *name), std::cerr);
  if (!target) {
    appendFailure(copyFailed);
    return false;
  }
  const bool added = !isPresent(*target);
  if (added) {
    // The uninstaller reads the installer's own form of the path. The line goes in before the
    // copy, so a run killed while copying leaves the file listed.
    if (!log.append(game.windowsPath + "Data\\" + *name)) {
      appendFailure(cp932Text(text::kLogWriteFailed));
      return false;
    }
  } else {
    setArchiveOnly(*target);
  }
  if (!copyFileReplacing(below(ownFolder_, *name), *target)) {
    if (added) log.withdrawLast();
    appendFailure(copyFailed);
    return false;
  }
  view_.replaceLastLine(listed + cp932Text(text::kUpdated));
  return true;
}

void ScenarioWizard::append(std::string_view utf8) {
  view_.appendLine(cp932Text(utf8));
}

void ScenarioWizard::appendFailure(const std::string& cp932) {
  view_.appendLine("");
  view_.appendLine(cp932);
}

void ScenarioWizard::finish() {
  view_.showPage(ScenarioPage::Progress);
  view_.setButtonCaption(cp932Text(text::kExit));
  view_.setButtonEnabled(true);
  step_ = Done;
}

}  // namespace morvanta
