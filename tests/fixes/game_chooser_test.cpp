// The desktop engine as a file manager and the desktop menu start it: on a game's
// environment file, and bare, away from any game, where it offers the games played before.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "fixes/program_output.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

#ifdef MORVANTA_PATH

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The engine offscreen with the list of played games under `dataHome`, stopped by
// `timeout` after `seconds` (status 124) unless it ends first.
ProgramOutput runEngine(const std::filesystem::path& dataHome, const std::string& arguments,
                        int seconds) {
  return runProgram(
      "env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + dataHome.string() +
      " timeout " + std::to_string(seconds) + " " + MORVANTA_PATH + arguments);
}

// What a file manager passes when the player opens a game's morvanta.env: the game plays
// from that file's folder, and is remembered as played.
TEST(GameChooser, AnEnvironmentFilePlaysTheGameOfItsFolder) {
  GameFolder game, data;
  game.writeEnvironment();
  game.writeScenario("Setup.msd", "ShowMainWindow\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  const ProgramOutput run = runEngine(data.dir(), " " + game.path("morvanta.env").string(), 8);
  EXPECT_EQ(run.status, 124) << "stopped by the timeout's SIGTERM\n" << run.err;
  // Nothing the engine says: no environment file missing, no error.
  EXPECT_EQ(run.err.find("morvanta: "), std::string::npos) << run.err;
  const std::string list = readText(data.path("morvanta/played-games"));
  EXPECT_EQ(list.rfind("# morvanta played games 1\n", 0), 0u) << list;
  EXPECT_NE(list.find("\t" + std::filesystem::canonical(game.dir()).string() + "\tテスト\n"),
            std::string::npos)
      << list;
}

// Started bare from a folder without a game, the engine reads the list of played games for
// its chooser (saying that a damaged one is ignored) and waits there for the player,
// where it used to stop with the environment error.
TEST(GameChooser, StartedAwayFromAnyGameItOffersTheGamesPlayedBefore) {
  if (std::filesystem::exists(std::filesystem::path(MORVANTA_PATH).parent_path() /
                              "morvanta.env")) {
    GTEST_SKIP() << "a game stands beside the engine";
  }
  GameFolder data;
  std::filesystem::create_directories(data.path("morvanta"));
  std::ofstream(data.path("morvanta/played-games")) << "not a list\n";
  const ProgramOutput run = runEngine(data.dir(), "", 5);
  EXPECT_EQ(run.status, 124) << "stopped by the timeout's SIGTERM\n" << run.err;
  // Only the engine's own lines: the toolkit's offscreen plugin has notes of its own.
  std::string said;
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("morvanta: ")) said += line + "\n";
  }
  EXPECT_EQ(said, "morvanta: the list of played games " +
                      data.path("morvanta/played-games").string() +
                      " is ignored: its first line is not the list's heading\n")
      << run.err;
}

#endif

}  // namespace
}  // namespace morvanta::test
