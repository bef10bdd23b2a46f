#pragma once
// The input script of the headless runner: one command per line, '#' starts a comment.

#include <optional>
#include <string>
#include <vector>

namespace morvanta {

struct ScriptCommand {
  enum class Kind {
    WaitState,
    WaitMs,
    Click,
    RightClick,
    Press,
    Release,
    Move,
    Key,
    Wheel,
    Menu,
    Answer,
    Choose,
    Dialog,
    Screenshot,
    State,
    Exit,
  };
  Kind kind = Kind::Exit;
  int line = 0;
  std::vector<std::string> args;  // as written, checked by the parser
  // The numeric arguments, in order; a dialog field or slider by name is here as the
  // control's number and, for a slider, the position the percent stands for.
  std::vector<long long> numbers;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "LINE: message" when the script is bad
};

ParsedScript parseRunnerScript(const std::string& text);

// Every command of the script language with its form and meaning, one per entry, for
// the runner's --help.
std::string scriptLanguageHelp();

// Virtual-key code for a key name of the script (Enter, Space, Ctrl, Esc or a number).
std::optional<int> keyCodeFromName(const std::string& name);

}  // namespace morvanta
