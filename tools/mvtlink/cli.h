#pragma once
// The mvtlink command line, kept apart from main() so tests can drive it.
//   mvtlink create OUT.lnk FILE... | FOLDER
//   mvtlink list FILE.lnk
//   mvtlink extract FILE.lnk [NAME] [-o DIR]
// File names on the command line are UTF-8; inside the link file they are CP932.
// Returns the exit code: 0 success, 1 file or format error, 2 usage error.

#include <ostream>
#include <span>
#include <string>

#include "tools/common/cli.h"

namespace morvanta::mvtlink {

using cli::kExitFailure;
using cli::kExitOk;
using cli::kExitUsage;

// `args` excludes the program name.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtlink
