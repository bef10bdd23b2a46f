/*
 * Keeps the player's list of played games as a text file: a heading line, then one record a line
 * of time, folder and title separated by tabs. readPlayedGames reads the file whole, checks the
 * heading and turns each line into a PlayedGame through parseRecord and unescaped, then inOrder
 * puts it in order. recordPlayedGame reads that list, puts the new game in front with
 * withPlayedGame and writes the text from playedGamesText back in one replacement. The folder it
 * records comes from recordedFolder, so one game is kept under one path however it was reached.
 */
#include "engine/shell/played_games.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "common/cp932.h"
#include "common/file.h"
#include "common/game_path.h"
#include "common/profile.h"
#include "common/xdg_folders.h"

namespace morvanta {
namespace {

// The reader ignores the whole file when its first line, after a trailing carriage return is
// removed, differs from this.
constexpr std::string_view kHeading = "# morvanta played games 1";
// Far above what kMostPlayedGames records of the longest folder names take: anything
// bigger is not ours, and is not read into memory to find that out.
constexpr std::uintmax_t kLargestFile = 1 << 20;

// The backslash is escaped too, so that the reader can tell an escape from a real backslash: a
// folder "a<TAB>b" is written as a\tb, and a folder "a\tb" as a\\tb.
std::string escaped(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A field is rejected whole, rather than read some other way, when it ends in a lone backslash or
// escapes any character other than backslash, t, r or n.
std::optional<std::string> unescaped(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    // Moves on to the escaped character; when the backslash was the field's last byte there is
    // none.
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// A record has exactly two tabs, so three fields; "12\t/a\tT" becomes folder "/a", title "T", time
// 12, while a third tab rejects the line.
std::optional<PlayedGame> parseRecord(std::string_view line) {
  const std::size_t first = line.find('\t');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
    return std::nullopt;
  const std::string_view time = line.substr(0, first);
  std::int64_t lastPlayed = 0;
  // The time must fill its field: "", "12x" and "-3" are all rejected.
  const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), lastPlayed);
  if (error != std::errc() || end != time.data() + time.size() || lastPlayed < 0)
    return std::nullopt;
  auto folder = unescaped(line.substr(first + 1, second - first - 1));
  auto title = unescaped(line.substr(second + 1));
  // The folder must be absolute; the title may be empty.
  if (!folder || !title || folder->empty() || folder->front() != '/') return std::nullopt;
  return PlayedGame{std::move(*folder), std::move(*title), lastPlayed};
}

// The last played first; of two records of one folder, the later is kept.
std::vector<PlayedGame> inOrder(std::vector<PlayedGame> games) {
  // The sort is stable, so records with equal times keep their file order, and the first of them
  // is the one that survives the next step.
  std::stable_sort(games.begin(), games.end(), [](const PlayedGame& a, const PlayedGame& b) {
    return a.lastPlayed > b.lastPlayed;
  });
  std::unordered_set<std::string> seen;
  // insert reports false for a folder already seen, so after the sort only each folder's latest
  // record is kept.
  std::erase_if(
      games, [&seen](const PlayedGame& game) { return !seen.insert(game.folder.string()).second; });
  if (games.size() > kMostPlayedGames) games.resize(kMostPlayedGames);
  return games;
}

// The folder as one record names it however the game was reached (a trailing separator,
// "..", a link to it).
std::filesystem::path recordedFolder(const std::filesystem::path& gameDir) {
  // weakly_canonical resolves links and ".." in the part that exists; if it fails, the absolute
  // path is only tidied lexically.
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::weakly_canonical(gameDir, ec);
  if (ec) folder = std::filesystem::absolute(gameDir, ec).lexically_normal();
  // "/home/p/game/" has an empty file name and becomes "/home/p/game"; the root "/" has no
  // relative path and stays as it is.
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  return folder;
}

}  // namespace

// Whatever xdgBaseFolder cannot find passes through as nullopt.
std::optional<std::filesystem::path> playedGamesFile(const char* xdgDataHome, const char* home) {
  const auto data = xdgBaseFolder(xdgDataHome, home, ".local/share");
  if (!data) return std::nullopt;
  return *data / "morvanta" / "played-games";
}

std::optional<std::filesystem::path> playedGamesFile() {
  return playedGamesFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string gameTitle(const std::filesystem::path& gameDir) {
  // As the environment is read at start-up: the caption's 60 bytes of CP932.
  constexpr std::size_t kShortText = 61;
  const ParsedProfile environment = ParsedProfile::read(resolveGamePath(gameDir, "morvanta.env"));
  // The value is read with the same limit as at start-up, so the title here matches the window's
  // caption.
  const std::string title = environment.readString("Environment", "Title", "Empty", kShortText);
  // A double-byte character cut in half at the 60th byte is not shown as a stray mark.
  return cp932ToUtf8Lossy(cutToBytes(title, title.size()));
}

std::vector<PlayedGame> readPlayedGames(const std::filesystem::path& file,
                                        std::ostream& complaints) {
  std::error_code ec;
  // symlink_status is used so that only a path that is truly absent counts as an empty list; a
  // dangling link goes on and is reported as unreadable.
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
    return {};
  const auto ignored = [&](const char* why) {
    complaints << "morvanta: the list of played games " << file.string() << " is ignored: " << why
               << "\n";
    return std::vector<PlayedGame>{};
  };
  // When the size cannot be read, ec is set and the check is skipped; reading the file then
  // decides.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kLargestFile) return ignored("it is too large to be one");
  const auto bytes = readWholeFile(file);
  if (!bytes) return ignored("it cannot be read");
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());

  std::vector<PlayedGame> games;
  std::size_t lineNumber = 0, badLines = 0, firstBad = 0;
  // A last line without a line feed is still read; a final line feed ends the loop, because start
  // then equals the size.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // A line end written by an editor of another system.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (lineNumber == 1) {
      if (line != kHeading) return ignored("its first line is not the list's heading");
      continue;
    }
    if (line.empty()) continue;
    if (auto game = parseRecord(line)) {
      games.push_back(std::move(*game));
    } else if (badLines++ == 0) {
      firstBad = lineNumber;
    }
  }
  // Only a file with no bytes at all reaches here with no lines counted.
  if (lineNumber == 0) return ignored("it is empty");
  if (badLines > 0) {
    complaints << "morvanta: the list of played games " << file.string() << ": " << badLines
               << (badLines == 1 ? " line is" : " lines are")
               << " not a game and left out (the first is line " << firstBad << ")\n";
  }
  return inOrder(std::move(games));
}

// Writes the records in the order given, without sorting or dropping repeats.
std::string playedGamesText(std::span<const PlayedGame> games) {
  std::string text(kHeading);
  text += '\n';
  for (const PlayedGame& game : games) {
    text += std::to_string(game.lastPlayed) + '\t' + escaped(game.folder.string()) + '\t' +
            escaped(game.title) + '\n';
  }
  return text;
}

std::vector<PlayedGame> withPlayedGame(std::vector<PlayedGame> games, PlayedGame game) {
  // The comparison is of paths exactly as stored, so callers pass folders made by recordedFolder.
  std::erase_if(games, [&game](const PlayedGame& old) { return old.folder == game.folder; });
  games.insert(games.begin(), std::move(game));
  // Anything past the limit is cut from the end, which in a list kept newest first holds the
  // longest unplayed.
  if (games.size() > kMostPlayedGames) games.resize(kMostPlayedGames);
  return games;
}

bool recordPlayedGame(const std::filesystem::path& file, const std::filesystem::path& gameDir,
                      std::int64_t now, std::ostream& complaints) {
  PlayedGame game{recordedFolder(gameDir), gameTitle(gameDir), now};
  const std::vector<PlayedGame> games =
      withPlayedGame(readPlayedGames(file, complaints), std::move(game));
  const std::string text = playedGamesText(games);
  std::error_code ec;
  // A failure to make the folder is not reported here; the write that follows then fails and
  // reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string why;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (replaceWholeFile(file, {bytes, text.size()}, &why)) return true;
  complaints << "morvanta: the list of played games " << file.string()
             << " could not be written: " << why << "\n";
  return false;
}

}  // namespace morvanta
