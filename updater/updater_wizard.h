#pragma once
// The engine updater's steps: introduction, the choice of search, the list of games found,
// and the end. The window forwards its button and list clicks here.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/drives.h"
#include "formats/version_record.h"
#include "updater/updater_view.h"

namespace morvanta {

class UpdaterWizard {
 public:
  enum Step { Intro = 0, SearchChoice = 1, GameList = 2, Finished = 3 };

  // `ownFolder` holds the new engine files and Readme.txt.
  UpdaterWizard(UpdaterView& view, std::filesystem::path ownFolder, DriveMap drives);

  // Sets up the first page. False (after telling the user) when the new engine is missing:
  // the program then ends at once.
  bool start();
  // The "next" button.
  void next();
  // A click in the game list.
  void gameClicked();

  int step() const { return step_; }
  const std::vector<std::filesystem::path>& candidates() const { return candidates_; }
  const VersionRecord& newVersion() const { return newVersion_; }

  // Whether to update the game in `folder`; asks the user and may end the wizard.
  bool checkTarget(const std::filesystem::path& folder);
  void update(const std::filesystem::path& folder);

 private:
  void searchAutomatically();
  void keepCandidatesWithGames(std::vector<std::string>& lines);
  void chooseManually();
  void updateSelected();
  bool confirmDowngrade(const std::filesystem::path& engine, const VersionRecord& target);
  bool replaceEngine(const std::filesystem::path& folder);
  void finish(const std::string& message);
  std::filesystem::path sourceFor(const VersionRecord& target) const;

  UpdaterView& view_;
  std::filesystem::path ownFolder_;
  DriveMap drives_;
  VersionRecord newVersion_;
  std::vector<std::filesystem::path> candidates_;
  int step_ = Intro;
};

}  // namespace morvanta
