#pragma once
// The scenario updater's window: two stacked pages above one button. It draws and forwards
// clicks; the steps themselves are ScenarioWizard's.

#include <QWidget>
#include <filesystem>

#include "common/drives.h"
#include "scenario-updater/scenario_view.h"
#include "scenario-updater/scenario_wizard.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace morvanta {

class ScenarioWindow final : public QWidget, public ScenarioView {
 public:
  ScenarioWindow(std::filesystem::path ownFolder, DriveMap drives);

  ScenarioWizard& wizard() { return wizard_; }

  void setTitle(const std::string& title) override;
  void setCaption(const std::string& caption) override;
  void setReadme(const std::string& text) override;
  void showPage(ScenarioPage page) override;
  void setButtonCaption(const std::string& caption) override;
  void setButtonEnabled(bool enabled) override;
  void appendLine(const std::string& line) override;
  void replaceLastLine(const std::string& line) override;
  void clearLog() override;
  void keepResponsive() override;
  void closeWindow() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* introPage();
  QWidget* progressPage();
  QWidget* footer();

  QStackedWidget* pages_ = nullptr;
  QLabel* title_ = nullptr;
  QPlainTextEdit* readme_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QPushButton* next_ = nullptr;
  ScenarioWizard wizard_;
};

}  // namespace morvanta
