#pragma once

#include <filesystem>

namespace morvanta {

struct Engine;
class StartupTrace;

// What a program other than the game's own may change about start-up. The desktop program
// keeps the defaults, which are the game's behaviour; none of it is visible to a game.
struct StartOptions {
  // One copy per user session, as the games expect. A test runner leaves the lock alone so
  // that runs go in parallel, and beside a copy someone is playing.
  bool instanceLock = true;
  // Where the saves go instead of the game folder's SaveData; empty for SaveData.
  std::filesystem::path saveDir;
};

// Everything before the main loop, in the order the games rely on. False when start-up
// ended early (its error has been reported); the main loop must not run then. `trace`
// (optional) hears each stage as it is done.
bool startEngine(Engine& engine, const std::filesystem::path& gameDir,
                 StartupTrace* trace = nullptr, const StartOptions& options = {});

// The process exit status once the engine has ended: 1 when start-up failed or the engine
// closed because of an error (a box before the window was shown, a disc given up on),
// else 0.
int engineExitStatus(const Engine& engine, bool started);

}  // namespace morvanta
