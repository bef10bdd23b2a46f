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
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(RunnerOptions options);

  // Runs the game with the script; the process exit status: 0, 1 when the game could not
  // start or closed because of an error, 3 for a wait that timed out. Script errors are
  // found before the run by parseRunnerScript.
  int run(const std::vector<ScriptCommand>& script);

  Engine& engine() { return engine_; }
  HeadlessPlatform& platform() { return platform_; }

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
  bool writeOutputs();
  bool writeScreenshot(const std::filesystem::path& file);
  bool timeUp();

  RunnerOptions options_;
  HeadlessPlatform platform_;
  Engine engine_;
  bool ended_ = false;
  bool capturing_ = false;
};

}  // namespace morvanta
