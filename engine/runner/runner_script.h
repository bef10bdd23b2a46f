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
    Menu,
    Answer,
    Dialog,
    Screenshot,
    State,
    Exit,
  };
  Kind kind = Kind::Exit;
  int line = 0;
  std::vector<std::string> args;   // as written, checked by the parser
  std::vector<long long> numbers;  // the numeric arguments, in order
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
