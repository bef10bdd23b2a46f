#pragma once
// The window the desktop program opens when it was started without a game: the games
// played before, newest first, and a button to open a game's folder.

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace morvanta {

struct GameChoice {
  std::string title;  // UTF-8
  std::filesystem::path folder;
  std::int64_t lastPlayed = 0;  // seconds since 1970, UTC
};

struct GameChooserActions {
  // Why `folder` cannot be played, in UTF-8; empty when it can. The chooser says it and
  // stays open.
  std::function<std::string(const std::filesystem::path& folder)> refusal;
  // The folder the player picks to open, or an empty path when they give up. When not
  // given, the desktop's folder dialog asks, starting beside the last played game.
  std::function<std::filesystem::path(QWidget* parent)> pickFolder;
};

// Enter or a double click plays the selected game, Escape or the window's close button
// ends the choice with none; the keyboard reaches everything.
class QtGameChooser final : public QDialog {
 public:
  // Lists `games` in their order.
  QtGameChooser(const std::vector<GameChoice>& games, GameChooserActions actions,
                QWidget* parent = nullptr);

  // The folder the player chose; nullopt while none was, and when the window was closed.
  const std::optional<std::filesystem::path>& chosen() const { return chosen_; }

 private:
  void addList(QVBoxLayout& layout, const std::vector<GameChoice>& games);
  void playSelected();
  void openFolder();
  void choose(const std::filesystem::path& folder);

  GameChooserActions actions_;
  std::vector<std::filesystem::path> folders_;  // by row
  QTreeWidget* list_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* open_ = nullptr;
  std::optional<std::filesystem::path> chosen_;
};

// Shows the chooser until the player chooses a game or closes it.
std::optional<std::filesystem::path> chooseGame(const std::vector<GameChoice>& games,
                                                GameChooserActions actions);

}  // namespace morvanta
