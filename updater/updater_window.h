#pragma once
// The engine updater's window: four stacked pages above one "next" button. It draws and
// forwards clicks; the steps themselves are UpdaterWizard's.

#include <QWidget>
#include <filesystem>

#include "common/drives.h"
#include "updater/updater_view.h"
#include "updater/updater_wizard.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace morvanta {

class UpdaterWindow final : public QWidget, public UpdaterView {
 public:
  UpdaterWindow(std::filesystem::path ownFolder, DriveMap drives);

  // False when the program has to end before showing the window.
  bool start() { return wizard_.start(); }
  UpdaterWizard& wizard() { return wizard_; }

  void showPage(UpdaterPage page) override;
  void setNewVersion(const std::string& text) override;
  void setReadme(const std::string& text) override;
  void setStatus(const std::string& text) override;
  void setSearchedDrive(const std::string& text) override;
  void setGames(const std::vector<std::string>& lines) override;
  void selectGame(int index) override;
  int selectedGame() const override;
  void setFolder(const std::filesystem::path& folder) override;
  void setComplete(const std::string& text) override;
  void setButtonCaption(const std::string& caption) override;
  void setButtonEnabled(bool enabled) override;
  void setBusy(bool busy) override;
  void selectAutomaticSearch() override;
  bool automaticSearchSelected() const override;
  std::optional<std::filesystem::path> chooseFolder(const std::string& title) override;
  void inform(const std::string& text) override;
  void warn(const std::string& text) override;
  bool confirm(const std::string& text, bool noIsDefault) override;
  void keepResponsive() override;
  void closeWindow() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* introPage();
  QWidget* searchChoicePage();
  QWidget* resultsPage();
  QWidget* finishPage();
  QWidget* footer();

  QStackedWidget* pages_ = nullptr;
  QLabel* newVersion_ = nullptr;
  QPlainTextEdit* readme_ = nullptr;
  QRadioButton* automatic_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* drive_ = nullptr;
  QListWidget* games_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QLabel* complete_ = nullptr;
  QPushButton* next_ = nullptr;
  bool busy_ = false;
  UpdaterWizard wizard_;
};

}  // namespace morvanta
