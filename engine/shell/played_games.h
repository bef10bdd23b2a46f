#pragma once
// The games the desktop program has played, for the chooser it shows when started without
// a game. The list is the player's, kept in their own data folder, never in a game's: no
// game sees it.
//
// The file is text, one game a line after a heading line:
//
//   # morvanta played games 1
//   1797458116<TAB>/home/player/games/sample<TAB>サンプルゲーム
//
// the last time it was played (seconds since 1970, UTC), its folder and its title in
// UTF-8; a backslash, tab, carriage return or line feed inside a field is written as \\,
// \t, \r or \n.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace morvanta {

struct PlayedGame {
  std::filesystem::path folder;  // absolute
  std::string title;             // UTF-8
  std::int64_t lastPlayed = 0;   // seconds since 1970, UTC

  bool operator==(const PlayedGame&) const = default;
};

// The most games the list keeps; the longest unplayed go first.
inline constexpr std::size_t kMostPlayedGames = 100;

// The list's file: "morvanta/played-games" under $XDG_DATA_HOME, else under
// $HOME/.local/share. A relative XDG_DATA_HOME is ignored, as the XDG rules say; nullopt
// when there is no home either.
std::optional<std::filesystem::path> playedGamesFile(const char* xdgDataHome, const char* home);
// The same from this process's environment.
std::optional<std::filesystem::path> playedGamesFile();

// The title a game's window shows, read from its environment file the way start-up reads
// it, in UTF-8 ("Empty" when the file or the key is missing).
std::string gameTitle(const std::filesystem::path& gameDir);

// The games in the file, the last played first. A missing file is an empty list. A file
// that is not such a list is ignored and a line that is not a game left out, each saying
// so in one line on `complaints`.
std::vector<PlayedGame> readPlayedGames(const std::filesystem::path& file,
                                        std::ostream& complaints);

// The file's text for `games`, in their order.
std::string playedGamesText(std::span<const PlayedGame> games);

// `games` with `game` first, any older record of its folder dropped, cut to
// kMostPlayedGames.
std::vector<PlayedGame> withPlayedGame(std::vector<PlayedGame> games, PlayedGame game);

// Notes the game in `gameDir` as played at `now` (seconds since 1970): its title read
// afresh, the file replaced whole (its folder made when missing). False, after one line on
// `complaints`, when the file could not be written.
bool recordPlayedGame(const std::filesystem::path& file, const std::filesystem::path& gameDir,
                      std::int64_t now, std::ostream& complaints);

}  // namespace morvanta
