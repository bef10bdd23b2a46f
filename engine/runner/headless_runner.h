#pragma once
// Drives the engine on the headless backend from a script: one main-loop pass per virtual
// millisecond, input delivered between passes, state and pictures written on request.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/runner/runner_script.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta {

struct RunnerOptions {
  std::filesystem::path gameDir;
  std::optional<std::filesystem::path> script;
  std::uint32_t untilMs = 600000;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> state;
  std::optional<std::filesystem::path> audio;
  // Where the saves go instead of the game folder's SaveData.
  std::optional<std::filesystem::path> saveDir;
  // The game's one-copy lock; morvanta-run leaves it out so that runs go in parallel.
  bool instanceLock = true;
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(RunnerOptions options);

  // Runs the game with the script; the process exit status: 0, 1 when the game could not
  // start or closed because of an error, 3 for a wait that timed out or a choice that could
  // not be picked, 4 when the game halted with an error box. Script errors are found before
  // the run by parseRunnerScript.
  int run(const std::vector<ScriptCommand>& script);

  Engine& engine() { return engine_; }
  HeadlessPlatform& platform() { return platform_; }

  // What the player sees now: the picture last presented in the main window with a playing
  // movie over it; before the window exists, a black picture of the game's size.
  HeadlessPicture seenPicture();
  // The seen picture as a 24-bit PNG; false when the file cannot be written.
  bool writeScreenshot(const std::filesystem::path& file);

 private:
  enum class Outcome { Continue, Ended, Failed };

  Outcome execute(const ScriptCommand& cmd);
  // One main-loop pass and one virtual millisecond; false once the run has ended.
  bool pass();
  // Passes until every queued event has been handled.
  bool deliver();
  bool post(EventType type, int x = 0, int y = 0, int key = 0);
  Outcome waitState(const ScriptCommand& cmd);
  Outcome button(EventType down, EventType up, int x, int y);
  Outcome key(int code, const std::string& action);
  Outcome choose(const ScriptCommand& cmd);
  // Dialog actions that named a control their dialog lacks, one line each on standard
  // error; false when there were any.
  bool reportRefusedDialogActions();
  bool writeOutputs();
  bool timeUp();

  RunnerOptions options_;
  HeadlessPlatform platform_;
  Engine engine_;
  bool ended_ = false;
  bool capturing_ = false;
  bool halted_ = false;  // the engine halted at some pass, even if it went on after
};

}  // namespace morvanta
