#pragma once
// mvtcheck's command line: `mvtcheck GAME_DIR`.

#include <ostream>
#include <span>
#include <string>

namespace morvanta::mvtcheck {

// Prints the findings on `out`; the exit status is 1 when any is an error, 0 with
// warnings only, 2 for a wrong command line.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtcheck
