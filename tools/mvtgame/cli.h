#pragma once
// The mvtgame command line, kept apart from main() so tests can drive it.
//   mvtgame new DIR
//   mvtgame build DIR [-o GAME_DIR] [--no-check]
//   mvtgame run DIR [-o GAME_DIR] [--no-check] [--engine PROGRAM] [--runner SCRIPT] [-- ARGS]
//   mvtgame --help
// Returns the exit code: 0 success, 1 source, file or checker error, 2 usage error; `run`
// returns the played program's own once the build succeeded.

#include <ostream>
#include <span>
#include <string>

#include "tools/common/cli.h"

namespace morvanta::mvtgame {

using cli::kExitFailure;
using cli::kExitOk;
using cli::kExitUsage;

// `args` excludes the program name.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtgame
