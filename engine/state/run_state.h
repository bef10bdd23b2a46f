#pragma once

#include <optional>
#include <string_view>

namespace morvanta {

struct Engine;

// What the main loop steps; the numbers are visible to saved games and the runner.
enum class RunState : int {
  None = 0,
  Running = 1,
  Effect = 2,
  Fade = 3,
  MessageTyping = 4,
  MessagePageWait = 5,
  MessageInlineWait = 6,
  Selection = 7,
  Restart = 8,
  VoiceWait = 9,
  MovieWait = 10,
  MessagePartWait = 11,
  Halted = 255,
};

// "Running", "Halted", ...; empty for numbers without a name.
std::string_view runStateName(RunState state);
// A name as above or a decimal number.
std::optional<RunState> parseRunState(std::string_view text);

// Every change of the run state goes through here, so that a trace or a check of the
// transitions has one place to sit.
void setRunState(Engine& engine, RunState next);
// Enters a passing state (an effect, a fade) that hands over to `after` once it has run
// its course.
void setRunState(Engine& engine, RunState next, RunState after);

}  // namespace morvanta
