#pragma once
// The scenario updater's window: two stacked pages above one button. It draws and forwards
// clicks; the steps themselves are ScenarioWizard's.

#include <filesystem>

#include "common/drives.h"
#include "scenario-updater/scenario_view.h"
#include "scenario-updater/scenario_wizard.h"
#include "updater/wizard_window.h"

class QLabel;
class QPlainTextEdit;

namespace morvanta {

class ScenarioWindow final : public WizardWindow<ScenarioView, ScenarioPage> {
 public:
  ScenarioWindow(std::filesystem::path ownFolder, DriveMap drives);

  ScenarioWizard& wizard() { return wizard_; }

  void setTitle(const std::string& title) override;
  void setCaption(const std::string& caption) override;
  void setReadme(const std::string& text) override;
  void appendLine(const std::string& line) override;
  void replaceLastLine(const std::string& line) override;
  void clearLog() override;

 private:
  QWidget* introPage();
  QWidget* progressPage();

  QLabel* title_ = nullptr;
  QPlainTextEdit* readme_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  ScenarioWizard wizard_;
};

}  // namespace morvanta
