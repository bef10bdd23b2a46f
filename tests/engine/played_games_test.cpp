// The list of played games behind the desktop program's game chooser, and how the program
// finds the game folder it was started on: real files in throw-away folders.

#include "engine/shell/played_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "engine/shell/game_folder.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

void writeText(const std::filesystem::path& file, const std::string& text) {
  // Written in binary mode, so the bytes land as given. The temporary stream is closed at the end
  // of the statement.
  std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The variables are passed as values rather than read from the environment.
TEST(PlayedGamesFile, FollowsTheXdgDataFolder) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::optional<std::filesystem::path> file;
  };
  // An absolute XDG_DATA_HOME is used as given. An unset, empty or relative one falls back to
  // HOME/.local/share. Without an absolute HOME, no file is given.
  const Case cases[] = {
      {"/data", "/home/p", "/data/morvanta/played-games"},
      {nullptr, "/home/p", "/home/p/.local/share/morvanta/played-games"},
      {"", "/home/p", "/home/p/.local/share/morvanta/played-games"},
      {"relative/data", "/home/p", "/home/p/.local/share/morvanta/played-games"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
      {"relative", "also/relative", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(playedGamesFile(c.xdgDataHome, c.home), c.file);
  }
}

TEST(PlayedGames, WrittenListReadsBackNewestFirst) {
  GameFolder folder;
  // The tab, newline, CR and backslash in folder and title must survive the round trip; an empty
  // title is allowed.
  const std::vector<PlayedGame> games = {
      {"/games/old", "Old", 100},
      {"/games/tab\there/new\nline", "タイトル\\with\ttab\r\n", 300},
      {"/games/middle", "", 200},
  };
  const auto file = folder.path("played-games");
  writeText(file, playedGamesText(games));
  std::ostringstream complaints;
  // The list reads back ordered by time, newest first: 300, 200, then 100.
  EXPECT_EQ(readPlayedGames(file, complaints),
            (std::vector<PlayedGame>{games[1], games[2], games[0]}));
  EXPECT_EQ(complaints.str(), "");
}

TEST(PlayedGames, TextHasOneLineAGame) {
  const std::vector<PlayedGame> games = {{"/a\\b", "T\tU", 7}, {"/c", "サンプル", 5}};
  // A heading line comes first, then time, folder and title separated by tabs. A backslash is
  // doubled and a tab written as \t; UTF-8 stays as it is, and the order is the one given.
  EXPECT_EQ(playedGamesText(games),
            "# morvanta played games 1\n7\t/a\\\\b\tT\\tU\n5\t/c\tサンプル\n");
}

// The absence of a file is the usual first run, so nothing is said.
TEST(PlayedGames, MissingFileIsAnEmptyListQuietly) {
  GameFolder folder;
  std::ostringstream complaints;
  EXPECT_TRUE(readPlayedGames(folder.path("none"), complaints).empty());
  EXPECT_EQ(complaints.str(), "");
}

TEST(PlayedGames, DamagedFileIsIgnoredWithOneLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<PlayedGame> games;
    std::string complaint;  // the line said, after the file's name
  };
  const std::string heading = "# morvanta played games 1\n";
  // The complaint line begins with the prefix and the file's path, built in the loop below.
  const Case cases[] = {
      {"empty", "", {}, " is ignored: it is empty\n"},
      {"another heading",
       "# morvanta played games 2\n1\t/a\tA\n",
       {},
       " is ignored: its first line is not the list's heading\n"},
      {"binary junk",
       std::string("\x7f"
                   "ELF\0\1\2",
                   7),
       {},
       " is ignored: its first line is not the list's heading\n"},
      {"bad records among good ones",
       heading + "1\t/a\tA\n"
                 "x\t/b\tB\n"        // not a time
                 "-5\t/b\tB\n"       // before 1970
                 "2\t/b\n"           // no title
                 "2\t/b\tB\tmore\n"  // a field too many
                 "2\trelative\tB\n"  // not absolute
                 "2\t/b\tB\\q\n"     // no such escape
                 "2\t/b\tB\\\n"      // an escape cut short
                 "\n"
                 "3\t/c\tC\r\n",
       {{"/c", "C", 3}, {"/a", "A", 1}},
       ": 7 lines are not a game and left out (the first is line 3)\n"},
      {"one bad record",
       heading + "9\t/a\tA\n9\n",
       {{"/a", "A", 9}},
       ": 1 line is not a game and left out (the first is line 3)\n"},
      {"a folder twice", heading + "1\t/a\tOld\n2\t/a\tNew\n", {{"/a", "New", 2}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFolder folder;
    const auto file = folder.path("played-games");
    writeText(file, c.text);
    std::ostringstream complaints;
    EXPECT_EQ(readPlayedGames(file, complaints), c.games);
    EXPECT_EQ(complaints.str(), c.complaint.empty() ? ""
                                                    : "morvanta: the list of played games " +
                                                          file.string() + c.complaint);
  }
}

TEST(PlayedGames, HugeFileOrFolderIsIgnoredWithOneLine) {
  GameFolder folder;
  const auto huge = folder.path("huge");
  // After the heading, 2 << 20 bytes of x (2 MiB) exceed what the reader accepts.
  writeText(huge, "# morvanta played games 1\n" + std::string(2 << 20, 'x'));
  const auto asFolder = folder.path("folder");
  std::filesystem::create_directory(asFolder);
  for (const auto& [file, why] :
       {std::pair{huge, "it is too large to be one"}, std::pair{asFolder, "it cannot be read"}}) {
    std::ostringstream complaints;
    EXPECT_TRUE(readPlayedGames(file, complaints).empty());
    EXPECT_EQ(complaints.str(),
              "morvanta: the list of played games " + file.string() + " is ignored: " + why + "\n");
  }
}

TEST(PlayedGames, PlayedGameGoesFirstOnceAndTheListStaysShort) {
  std::vector<PlayedGame> games;
  // The list is filled to its bound, with times falling from 1000. The last folder checked is
  // /g99, so the bound is 100.
  for (int i = 0; i < int(kMostPlayedGames); ++i)
    games.push_back({"/g" + std::to_string(i), "G", 1000 - i});
  // Replaying /g5 moves it to the front with its new title and time, leaves no second copy, and
  // keeps /g99 at the end.
  const auto again = withPlayedGame(games, {"/g5", "G5", 2000});
  ASSERT_EQ(again.size(), kMostPlayedGames);
  EXPECT_EQ(again[0], (PlayedGame{"/g5", "G5", 2000}));
  EXPECT_EQ(std::count_if(again.begin(), again.end(),
                          [](const PlayedGame& g) { return g.folder == "/g5"; }),
            1);
  EXPECT_EQ(again.back().folder, "/g99");
  // A new folder pushes out the oldest, /g99, leaving /g98 last.
  const auto added = withPlayedGame(games, {"/new", "N", 2000});
  ASSERT_EQ(added.size(), kMostPlayedGames);
  EXPECT_EQ(added[0].folder, "/new");
  EXPECT_EQ(added.back().folder, "/g98");
}

TEST(GameTitle, ReadAsTheWindowCaptionIs) {
  struct Case {
    const char* what;
    std::optional<std::string> environment;  // UTF-8; none for no file
    const char* fileName;
    std::string title;
  };
  const std::string fifty_nine(59, 'a');
  // cp932Text stores each environment in CP932, the encoding the title is read in.
  const Case cases[] = {
      {"Japanese", "[Environment]\r\nTitle=サンプルゲーム\r\n", "morvanta.env", "サンプルゲーム"},
      {"another letter case", "[ENVIRONMENT]\r\ntitle=Game\r\n", "MORVANTA.ENV", "Game"},
      {"no title", "[Environment]\r\nMSD=I\r\n", "morvanta.env", "Empty"},
      {"no file", std::nullopt, "morvanta.env", "Empty"},
      {"cut at 60 bytes", "[Environment]\r\nTitle=" + std::string(70, 'T') + "\r\n", "morvanta.env",
       std::string(60, 'T')},
      {"a character cut in half", "[Environment]\r\nTitle=" + fifty_nine + "漢字\r\n",
       "morvanta.env", fifty_nine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFolder game;
    if (c.environment) writeText(game.path(c.fileName), cp932Text(*c.environment));
    EXPECT_EQ(gameTitle(game.dir()), c.title);
  }
}

TEST(RecordPlayedGame, MakesTheFolderAndKeepsTheNewestFirst) {
  GameFolder home;
  GameFolder first, second;
  first.writeEnvironment("[Environment]\r\nTitle=一つ目\r\n");
  second.writeEnvironment("[Environment]\r\nTitle=Second\r\n");
  // The link lets the first folder be recorded under another path.
  std::filesystem::create_directory_symlink(first.dir(), home.path("link"));
  // The data/morvanta folders do not exist yet; recordPlayedGame makes them.
  const auto file = home.path("data/morvanta/played-games");
  std::ostringstream complaints;

  // Reached through a link and with a trailing separator, the folder is recorded as itself.
  ASSERT_TRUE(recordPlayedGame(file, home.path("link") / "", 100, complaints));
  ASSERT_TRUE(recordPlayedGame(file, second.dir(), 200, complaints));
  first.writeEnvironment("[Environment]\r\nTitle=新しい題\r\n");
  // Recording the first folder again after its title changed replaces its entry with the new title
  // and time.
  ASSERT_TRUE(recordPlayedGame(file, first.dir(), 300, complaints));
  EXPECT_EQ(complaints.str(), "");
  const auto canonical = [](const std::filesystem::path& p) {
    return std::filesystem::canonical(p);
  };
  EXPECT_EQ(readPlayedGames(file, complaints),
            (std::vector<PlayedGame>{{canonical(first.dir()), "新しい題", 300},
                                     {canonical(second.dir()), "Second", 200}}));
  // No file with .tmp added to the list's name is left beside it.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(RecordPlayedGame, ADamagedListIsReplacedAndAnUnwritableOneSaidSo) {
  GameFolder home, game;
  game.writeEnvironment("[Environment]\r\nTitle=Game\r\n");
  const auto file = home.path("played-games");
  writeText(file, "not a list\n");
  std::ostringstream complaints;
  // The damaged list is reported once, still counts as written, and is replaced by a list holding
  // only the new game.
  ASSERT_TRUE(recordPlayedGame(file, game.dir(), 5, complaints));
  EXPECT_EQ(complaints.str(), "morvanta: the list of played games " + file.string() +
                                  " is ignored: its first line is not the list's heading\n");
  EXPECT_EQ(readText(file), "# morvanta played games 1\n5\t" +
                                std::filesystem::canonical(game.dir()).string() + "\tGame\n");

  // Where the list's folder should be, a file stands.
  std::ostringstream refused;
  const auto blocked = home.path("played-games/morvanta/played-games");
  // Making the list's folders fails because played-games is a file here.
  EXPECT_FALSE(recordPlayedGame(blocked, game.dir(), 6, refused));
  const std::string said = refused.str();
  // Only the prefix is checked, since the reason after the colon depends on the system; the count
  // of newlines proves a single line.
  EXPECT_EQ(
      said.rfind(
          "morvanta: the list of played games " + blocked.string() + " could not be written: ", 0),
      0u)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(GameFolderChoice, OnlyAFolderWithoutAnEnvironmentFileHoldsNoGame) {
  GameFolder folder;
  std::filesystem::create_directories(folder.path("plain"));
  std::filesystem::create_directories(folder.path("upper"));
  writeText(folder.path("upper/MORVANTA.ENV"), "");
  std::filesystem::create_directories(folder.path("odd/morvanta.env"));
  std::filesystem::create_directories(folder.path("dangling"));
  // The link points at a path that was never made.
  std::filesystem::create_symlink(folder.path("nowhere"), folder.path("dangling/morvanta.env"));
  folder.writeEnvironment();
  EXPECT_TRUE(holdsEnvironmentFile(folder.dir()));
  EXPECT_TRUE(holdsEnvironmentFile(folder.path("upper")));
  // Start-up reads these and reports what is wrong with them, as it always has.
  EXPECT_TRUE(holdsEnvironmentFile(folder.path("odd")));
  EXPECT_TRUE(holdsEnvironmentFile(folder.path("dangling")));
  EXPECT_FALSE(holdsEnvironmentFile(folder.path("plain")));
  EXPECT_FALSE(holdsEnvironmentFile(folder.path("missing")));
}

TEST(GameFolderChoice, AnEnvironmentFileStandsForItsFolder) {
  GameFolder folder;
  folder.writeEnvironment();
  std::filesystem::create_directories(folder.path("upper"));
  writeText(folder.path("upper/Morvanta.Env"), "");
  writeText(folder.path("other.env"), "");
  std::filesystem::create_directories(folder.path("odd/morvanta.env"));
  const struct {
    std::filesystem::path argument, folder;
  } cases[] = {
      {folder.dir(), folder.dir()},
      {folder.path("morvanta.env"), folder.dir()},
      {folder.path("upper/Morvanta.Env"), folder.path("upper")},
      {folder.path("other.env"), folder.path("other.env")},
      {folder.path("odd/morvanta.env"), folder.path("odd/morvanta.env")},
      {folder.path("missing/morvanta.env"), folder.path("missing/morvanta.env")},
  };
  for (const auto& c : cases) EXPECT_EQ(gameFolderOfArgument(c.argument), c.folder) << c.argument;
}

}  // namespace
}  // namespace morvanta::test
