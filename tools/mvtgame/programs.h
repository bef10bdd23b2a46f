#pragma once
// The programs `mvtgame run` starts, the engine or the headless runner,
// found beside mvtgame itself (where a package installs them together) or on PATH.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta::mvtgame {

// `name` beside the running program when it is an executable file there, else the bare
// name for a search of PATH.
std::string findProgram(std::string_view name);

// Runs `program` (a path, or a name searched on PATH) with `args` on the standard streams
// and waits for it: its exit status, 128 + the signal that ended it, or nullopt with `why`
// when it could not be started.
std::optional<int> runProgram(const std::string& program, const std::vector<std::string>& args,
                              std::string& why);

}  // namespace morvanta::mvtgame
