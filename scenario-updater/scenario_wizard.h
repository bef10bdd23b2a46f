#pragma once
// The scenario updater's two steps: the introduction, and the update run with its progress
// log. The window forwards its button here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/drives.h"
#include "scenario-updater/scenario_view.h"
#include "scenario-updater/setup_log.h"
#include "scenario-updater/update_inf.h"

namespace morvanta {

class ScenarioWizard {
 public:
  enum Step { Ready = 0, Done = 1 };

  // `ownFolder` holds Update.inf, Readme.txt and the files to install; `drives` names the
  // prefix whose registry says where the game is.
  ScenarioWizard(ScenarioView& view, std::filesystem::path ownFolder, DriveMap drives);

  void start();
  // The button: runs the update, then ends the program.
  void next();

  int step() const { return step_; }
  const UpdateInfo& info() const { return info_; }
  // Whether the last run installed every file.
  bool succeeded() const { return succeeded_; }

 private:
  struct Installation {
    std::string windowsPath;  // SetupPath, ending in a backslash
    std::filesystem::path local;
  };

  void run();
  std::optional<Installation> findInstallation();
  // The environment file's scenario location: empty when the file or key is missing.
  std::string scenarioLocation(const Installation& game);
  bool switchScenarioToDisk(const Installation& game, const std::string& where);
  std::optional<SetupLog> openSetupLog(const Installation& game);
  bool installFiles(const Installation& game, SetupLog& log);
  bool installFile(const Installation& game, const std::filesystem::path& data,
                   const std::string& listed, SetupLog& log);
  void append(std::string_view utf8);
  void appendFailure(const std::string& cp932);
  void finish();

  ScenarioView& view_;
  std::filesystem::path ownFolder_;
  DriveMap drives_;
  UpdateInfo info_;
  int step_ = Ready;
  bool succeeded_ = false;
};

}  // namespace morvanta
