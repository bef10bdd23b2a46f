#pragma once
// What the engine updater's step logic needs from its window. Texts are CP932; the window
// converts them where it hands them to the toolkit.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvanta {

enum class UpdaterPage { Intro = 1, SearchChoice = 2, Results = 3, Finish = 4 };

class UpdaterView {
 public:
  virtual ~UpdaterView() = default;

  // Exactly one page is visible.
  virtual void showPage(UpdaterPage page) = 0;
  virtual void setNewVersion(const std::string& text) = 0;
  virtual void setReadme(const std::string& text) = 0;
  virtual void setStatus(const std::string& text) = 0;
  // The drive being searched; shown at once, even in the middle of a search.
  virtual void setSearchedDrive(const std::string& text) = 0;
  virtual void setGames(const std::vector<std::string>& lines) = 0;
  virtual void selectGame(int index) = 0;
  // The selected game's line, or -1.
  virtual int selectedGame() const = 0;
  virtual void setFolder(const std::filesystem::path& folder) = 0;
  virtual void setComplete(const std::string& text) = 0;
  virtual void setButtonCaption(const std::string& caption) = 0;
  virtual void setButtonEnabled(bool enabled) = 0;
  virtual void setBusy(bool busy) = 0;
  virtual void selectAutomaticSearch() = 0;
  virtual bool automaticSearchSelected() const = 0;

  virtual std::optional<std::filesystem::path> chooseFolder(const std::string& title) = 0;
  virtual void inform(const std::string& text) = 0;
  virtual void warn(const std::string& text) = 0;
  // Yes/No question; true for Yes.
  virtual bool confirm(const std::string& text, bool noIsDefault) = 0;

  // Lets the window paint while a long step runs (user input stays queued).
  virtual void keepResponsive() = 0;
  virtual void closeWindow() = 0;
};

}  // namespace morvanta
