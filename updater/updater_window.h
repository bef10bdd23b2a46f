/*
 * Declares the updater's window, which builds its pages and widgets and owns the UpdaterWizard
 * that drives them. WizardWindow supplies the page, button and responsiveness calls, and the
 * overrides here fill or read the widgets. start and wizard pass straight through to the owned
 * wizard.
 */
#pragma once
// The engine updater's window: four stacked pages above one "next" button. It draws and
// forwards clicks; the steps themselves are UpdaterWizard's.

#include <filesystem>

#include "common/drives.h"
#include "updater/updater_view.h"
#include "updater/updater_wizard.h"
#include "updater/wizard_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace morvanta {

class UpdaterWindow final : public WizardWindow<UpdaterView, UpdaterPage> {
 public:
  UpdaterWindow(std::filesystem::path ownFolder, DriveMap drives);

  // False when the program has to end before showing the window.
  bool start() { return wizard_.start(); }
  // Exposes the owned wizard and its state, such as its step and candidates.
  UpdaterWizard& wizard() { return wizard_; }

  void setNewVersion(const std::string& text) override;
  void setReadme(const std::string& text) override;
  void setStatus(const std::string& text) override;
  void setSearchedDrive(const std::string& text) override;
  void setGames(const std::vector<std::string>& lines) override;
  void selectGame(int index) override;
  int selectedGame() const override;
  void setFolder(const std::filesystem::path& folder) override;
  void setComplete(const std::string& text) override;
  void setBusy(bool busy) override;
  void selectAutomaticSearch() override;
  bool automaticSearchSelected() const override;
  std::optional<std::filesystem::path> chooseFolder(const std::string& title) override;
  void inform(const std::string& text) override;
  void warn(const std::string& text) override;
  bool confirm(const std::string& text, bool noIsDefault) override;

 private:
  QWidget* introPage();
  QWidget* searchChoicePage();
  QWidget* resultsPage();
  QWidget* finishPage();

  // The widgets the pages create; they stay null until the constructor has built the pages.
  QLabel* newVersion_ = nullptr;
  QPlainTextEdit* readme_ = nullptr;
  QRadioButton* automatic_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* drive_ = nullptr;
  QListWidget* games_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QLabel* complete_ = nullptr;
  // Whether the wait cursor is pushed, so that setBusy pushes and pops it in pairs.
  bool busy_ = false;
  // Declared last, it is built after the other members; it keeps a reference to this window as its
  // view.
  UpdaterWizard wizard_;
};

}  // namespace morvanta
