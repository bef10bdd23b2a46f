/*
 * Runs the updater's steps through an UpdaterView, with next moving by step_ from the introduction
 * through the search choice and game list to the end. A search fills candidates_ with engine files
 * on fixed drives, then keeps only those with a clean inf file beside them. A target folder,
 * whether found or chosen, must hold both files and share the new engine's major version. It must
 * also be confirmed before its engine is replaced by a copy from ownFolder_. finish shows the end
 * page and makes the button close the window.
 */
#include "updater/updater_wizard.h"

#include <charconv>
#include <iostream>
#include <system_error>
#include <utility>

#include "common/cp932.h"
#include "common/dos_attributes.h"
#include "common/file.h"
#include "common/game_path.h"
#include "updater/clean_inf.h"
#include "updater/engine_search.h"
#include "updater/inside_folder.h"
#include "updater/updater_texts.h"

namespace morvanta {
namespace {

namespace text = updater_text;

constexpr std::string_view kCleanInf = "mvtClean.inf";
constexpr std::string_view kReadme = "Readme.txt";

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// A local file name as it appears inside a CP932 message.
std::string cp932Name(const std::filesystem::path& path) {
  return utf8ToCp932(path.string()).value_or(path.string());
}

// The text before the first point; a version text without one has no major version.
std::optional<std::string_view> majorOf(std::string_view version) {
  const std::size_t point = version.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  // For example "1.52" gives "1"; the comparison is by text, so "01.0" and "1.0" differ.
  return version.substr(0, point);
}

// The whole text as a number, or nothing when any of it is not part of one.
std::optional<double> numberOf(std::string_view version) {
  double value = 0;
  const char* end = version.data() + version.size();
  auto [ptr, ec] = std::from_chars(version.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

UpdaterWizard::UpdaterWizard(UpdaterView& view, std::filesystem::path ownFolder, DriveMap drives)
    : view_(view), ownFolder_(std::move(ownFolder)), drives_(std::move(drives)) {}

bool UpdaterWizard::start() {
  // The first page and its caption are set before the check, so the warning can come before the
  // window is ever shown.
  step_ = Intro;
  view_.showPage(UpdaterPage::Intro);
  view_.setButtonCaption(cp932Text(text::kNext));
  const auto engine = resolveGamePath(ownFolder_, MORVANTA_ENGINE_FILE);
  if (!isFile(engine)) {
    view_.warn(cp932Text(text::kNoNewEngine));
    return false;
  }
  // The version of the engine this updater carries; checkTarget and confirmDowngrade compare
  // targets with it.
  newVersion_ = readVersionRecord(engine);
  view_.setNewVersion(updaterText(text::kVersionFormat, {newVersion_.versionText}));
  // Without a readme the notes stay empty; its bytes go to the view as CP932.
  if (auto readme = readWholeFile(resolveGamePath(ownFolder_, kReadme))) {
    view_.setReadme(std::string(readme->begin(), readme->end()));
  }
  return true;
}

void UpdaterWizard::next() {
  switch (step_) {
    case Intro:
      view_.showPage(UpdaterPage::SearchChoice);
      view_.selectAutomaticSearch();
      step_ = SearchChoice;
      break;
    case SearchChoice:
      if (view_.automaticSearchSelected()) {
        searchAutomatically();
      } else {
        chooseManually();
      }
      break;
    case GameList:
      updateSelected();
      break;
    // Finished, the only remaining step, closes the window.
    default:
      view_.closeWindow();
      break;
  }
}

void UpdaterWizard::gameClicked() {
  const int index = view_.selectedGame();
  if (index >= 0 && std::size_t(index) < candidates_.size()) {
    view_.setFolder(candidates_[std::size_t(index)].parent_path());
  }
}

void UpdaterWizard::searchAutomatically() {
  // The wait cursor, the status and the Results page are set up and painted before the drives are
  // walked.
  view_.setBusy(true);
  view_.setStatus(cp932Text(text::kSearching));
  view_.setButtonEnabled(false);
  view_.showPage(UpdaterPage::Results);
  candidates_.clear();
  view_.keepResponsive();
  EngineSearch search([this] { view_.keepResponsive(); });
  for (char letter : drives_.letters()) {
    const auto root = drives_.root(letter);
    if (!root || drives_.type(letter) != DriveType::Fixed) continue;
    view_.setSearchedDrive(updaterText(text::kSearchingDrive, {std::string(1, letter)}));
    search.search(*root, MORVANTA_ENGINE_FILE, kAttributeArchive, true, candidates_);
  }
  view_.setSearchedDrive("");
  // The old lines go first, as candidates_ is about to be filtered and their rows would no longer
  // match it.
  view_.setGames({});
  // Taken before filtering, it tells an engine found nowhere apart from engines found only outside
  // installed games.
  const bool foundAny = !candidates_.empty();
  std::vector<std::string> lines;
  keepCandidatesWithGames(lines);
  view_.setGames(lines);
  if (!candidates_.empty()) {
    step_ = GameList;
    view_.selectGame(0);
    view_.setFolder(candidates_.front().parent_path());
    view_.setStatus(cp932Text(text::kChooseGame));
    view_.setButtonEnabled(true);
  } else {
    finish(cp932Text(foundAny ? text::kNoneUsed : text::kNoneFound));
  }
  view_.setBusy(false);
}

// Only folders the game's installer set up count; the list lines and the candidates stay
// index for index.
void UpdaterWizard::keepCandidatesWithGames(std::vector<std::string>& lines) {
  std::vector<std::filesystem::path> kept;
  // Each candidate must still be a file with the clean inf file beside it; the candidate kept at
  // position i gets line i.
  for (auto& candidate : candidates_) {
    const auto cleanInf = resolveGamePath(candidate.parent_path(), kCleanInf);
    if (!isFile(candidate) || !isFile(cleanInf)) continue;
    const VersionRecord record = readVersionRecord(candidate);
    lines.push_back(
        updaterText(text::kGameLine, {readCleanInfTitle(cleanInf), record.versionText}));
    kept.push_back(std::move(candidate));
  }
  candidates_ = std::move(kept);
}

void UpdaterWizard::chooseManually() {
  const auto folder = view_.chooseFolder(cp932Text(text::kBrowseTitle));
  // A cancelled dialog or a refused target leaves the wizard on the search choice page.
  if (folder && checkTarget(*folder)) update(*folder);
}

void UpdaterWizard::updateSelected() {
  const int index = view_.selectedGame();
  if (index < 0 || std::size_t(index) >= candidates_.size()) return;
  const auto folder = candidates_[std::size_t(index)].parent_path();
  if (checkTarget(folder)) update(folder);
}

bool UpdaterWizard::checkTarget(const std::filesystem::path& folder) {
  const auto engine = resolveGamePath(folder, MORVANTA_ENGINE_FILE);
  const auto cleanInf = resolveGamePath(folder, kCleanInf);
  if (!isFile(engine) || !isFile(cleanInf)) {
    view_.inform(cp932Text(text::kNotInstalled));
    return false;
  }
  const std::string title = readCleanInfTitle(cleanInf);
  const VersionRecord target = readVersionRecord(engine);
  // A file without a version record has no major version to agree with; it is refused
  // like one of another major version.
  const auto targetMajor = majorOf(target.versionText);
  const auto newMajor = majorOf(newVersion_.versionText);
  // Both sides need a point and the same text before it: "1.52" and "1.60" pass, while "1.52" and
  // "2.0" are refused.
  if (!targetMajor || !newMajor || *targetMajor != *newMajor) {
    view_.inform(updaterText(text::kMajorDiffers, {targetMajor.value_or(target.versionText),
                                                   newMajor.value_or(newVersion_.versionText)}));
    return false;
  }
  // Yes is the default here; a No leaves the wizard on its page without ending it.
  if (!view_.confirm(
          updaterText(text::kConfirm, {title, target.versionText, newVersion_.versionText}),
          false)) {
    return false;
  }
  // Refusing only the downgrade ends the wizard as cancelled.
  if (!confirmDowngrade(engine, target)) {
    finish(cp932Text(text::kCancelled));
    return false;
  }
  return true;
}

bool UpdaterWizard::confirmDowngrade(const std::filesystem::path& engine,
                                     const VersionRecord& target) {
  const auto installed = numberOf(target.versionText);
  const auto offered = numberOf(newVersion_.versionText);
  if (!installed || !offered || *offered >= *installed) return true;
  return view_.confirm(updaterText(text::kDowngrade, {cp932Name(engine)}), true);
}

std::filesystem::path UpdaterWizard::sourceFor(const VersionRecord& target) const {
  const bool plain =
      target.versionText == "2.0.0.0" && target.specialBuild != text::kMediaBuildMark;
  return resolveGamePath(ownFolder_, plain ? MORVANTA_ENGINE_FILE : MORVANTA_MEDIA_ENGINE_FILE);
}

void UpdaterWizard::update(const std::filesystem::path& folder) {
  view_.setBusy(true);
  view_.setComplete(cp932Text(text::kUpdating));
  view_.setButtonEnabled(false);
  view_.showPage(UpdaterPage::Finish);
  // The end page with its updating text is painted before the copy holds the thread.
  view_.keepResponsive();
  const bool copied = replaceEngine(folder);
  view_.setBusy(false);
  finish(cp932Text(copied ? text::kSucceeded : text::kFailed));
}

// An engine file that is a link leading out of the game's folder is not replaced: the game
// runs a file that lies elsewhere, and the updater writes nowhere but in the game's folder.
bool UpdaterWizard::replaceEngine(const std::filesystem::path& folder) {
  // Any message placeInsideFolder writes goes to the error stream.
  const auto engine =
      placeInsideFolder(folder, resolveGamePath(folder, MORVANTA_ENGINE_FILE), std::cerr);
  if (!engine) return false;
  setArchiveOnly(*engine);
  return copyFileReplacing(sourceFor(readVersionRecord(*engine)), *engine);
}

void UpdaterWizard::finish(const std::string& message) {
  view_.setComplete(message);
  view_.showPage(UpdaterPage::Finish);
  step_ = Finished;
  view_.setButtonCaption(cp932Text(text::kExit));
  view_.setButtonEnabled(true);
}

}  // namespace morvanta
