// morvanta: the game engine on the desktop.

#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "media/audio/codec_library.h"
#include "platform/qt/qt_platform.h"
#include "platform/sound/ffmpeg_util_library.h"
#include "platform/startup_trace.h"

namespace {

constexpr const char* kUsage =
    "usage: morvanta [GAME_DIR]\n"
    "Plays the game in GAME_DIR (default: the folder of this program).\n"
    "  --help     show this text\n"
    "  --version  show the engine's version\n"
    "Exit status: 0 when the game ended normally; 1 when it could not start (another copy\n"
    "is running, no display, a broken environment file) or closed because of an error\n"
    "before its window was shown; 2 for a usage error. Every error shown in a message box\n"
    "is also written to standard error.\n";

std::filesystem::path programDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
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
  const std::filesystem::path gameDir =
      argc == 2 ? std::filesystem::absolute(argv[1]) : programDirectory();

  // MORVANTA_TRACE_STARTUP=1 prints the time of each start-up stage on standard error.
  morvanta::StartupTrace trace;
  trace.mark("main");
  morvanta::QtPlatform platform(argc, argv, {&trace, true});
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
  const bool started = morvanta::startEngine(engine, gameDir, &trace);
  if (started) morvanta::runMainLoop(engine);
  // A game that ends before its window came up does not wait to bind codecs it never used.
  codecsAhead.request_stop();
  trace.startBackground();
  return morvanta::engineExitStatus(engine, started);
}
