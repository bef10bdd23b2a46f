// morvanta: the game engine on the desktop.

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/shell/game_folder.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/played_games.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "media/audio/codec_library.h"
#include "platform/qt/qt_game_chooser.h"
#include "platform/qt/qt_game_controllers.h"
#include "platform/qt/qt_platform.h"
#include "platform/sound/ffmpeg_util_library.h"
#include "platform/startup_trace.h"

namespace {

constexpr const char* kUsage =
    "usage: morvanta [GAME_DIR]\n"
    "Plays the game in GAME_DIR (default: the folder of this program). GAME_DIR may also\n"
    "name the game's morvanta.env. Without GAME_DIR and with no morvanta.env beside this\n"
    "program, a window lists the games played before and opens a game's folder.\n"
    "  --help     show this text\n"
    "  --version  show the engine's version\n"
    "Exit status: 0 when the game ended normally or the list of games was closed; 1 when\n"
    "it could not start (another copy is running, no display, a broken environment file)\n"
    "or closed because of an error before its window was shown; 2 for a usage error. Every\n"
    "error shown in a message box is also written to standard error.\n";

std::filesystem::path programDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The game the command line names, else the one beside the program; none when the program
// was started bare away from any game, as an installed one always is.
std::optional<std::filesystem::path> givenGameFolder(int argc, char** argv) {
  if (argc == 2) return morvanta::gameFolderOfArgument(std::filesystem::absolute(argv[1]));
  std::filesystem::path own = programDirectory();
  if (morvanta::holdsEnvironmentFile(own)) return own;
  return std::nullopt;
}

// The game the player picks from those played before, or by its folder; none when they
// close the chooser.
std::optional<std::filesystem::path> chooseGameToPlay(morvanta::QtPlatform& platform) {
  // The chooser is the first window, so it waits for the fonts read in the background,
  // which asking for the message boxes does.
  platform.messageBoxes();
  std::vector<morvanta::GameChoice> choices;
  if (const auto file = morvanta::playedGamesFile()) {
    for (morvanta::PlayedGame& game : morvanta::readPlayedGames(*file, std::cerr)) {
      choices.push_back({std::move(game.title), std::move(game.folder), game.lastPlayed});
    }
  }
  morvanta::GameChooserActions actions;
  actions.refusal = [](const std::filesystem::path& folder) -> std::string {
    if (morvanta::holdsEnvironmentFile(folder)) return {};
    return "「" + folder.string() + "」にはゲームがありません (morvanta.env が見つかりません)。";
  };
  return morvanta::chooseGame(choices, std::move(actions));
}

// Notes the game as played once the first picture is up: the list is the player's own,
// and writing it must not stand in the way of the game's window.
std::jthread rememberPlayed(morvanta::StartupTrace& trace, std::filesystem::path gameDir) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  return std::jthread([&trace, gameDir = std::move(gameDir), now] {
    const auto file = morvanta::playedGamesFile();
    if (!file) return;
    trace.awaitBackgroundStart();
    std::ostringstream said;
    morvanta::recordPlayedGame(*file, gameDir, now, said);
    std::cerr << said.str();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage;
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "morvanta " << MORVANTA_VERSION << "\n";
    return 0;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::cerr << kUsage;
    return 2;
  }
  std::optional<std::filesystem::path> gameDir = givenGameFolder(argc, argv);

  // MORVANTA_TRACE_STARTUP=1 prints the time of each start-up stage on standard error.
  morvanta::StartupTrace trace;
  trace.mark("main");
  // Without a game yet, the sound output opens once one is chosen.
  morvanta::QtPlatform platform(argc, argv, {&trace, gameDir.has_value()});
  if (!gameDir) gameDir = chooseGameToPlay(platform);
  if (!gameDir) return 0;
  // FFmpeg's codecs are bound on a thread of their own once the window is up, so that a
  // movie or a compressed sound need not wait for them later.
  std::jthread codecsAhead([&trace](std::stop_token stop) {
    trace.awaitBackgroundStart();
    if (stop.stop_requested()) return;
    morvanta::codecLibrary();
    morvanta::ffmpegUtilLibrary();
    trace.mark("codecs bound");
  });
  morvanta::Engine engine(platform);
  const bool started = morvanta::startEngine(engine, *gameDir, &trace);
  std::jthread remembered;
  if (started) {
    remembered = rememberPlayed(trace, *gameDir);
    const morvanta::QtGameControllers controllers(platform);
    morvanta::runMainLoop(engine);
  }
  // A game that ends before its window came up does not wait to bind codecs it never used.
  codecsAhead.request_stop();
  trace.startBackground();
  return morvanta::engineExitStatus(engine, started);
}
