#pragma once
// The mvtimg command line, kept apart from main() so tests can drive it.
//   mvtimg sg IN.png|IN.bmp -o OUT.sg [--rows N]
//   mvtimg aplane IN.png|IN.bmp -o OUT.a [--rows N]
//   mvtimg png IN.sg|IN.a|IN.bmp -o OUT.png
// Returns the exit code: 0 success, 1 file or format error, 2 usage error.

#include <ostream>
#include <span>
#include <string>

#include "tools/common/cli.h"

namespace morvanta::mvtimg {

using cli::kExitFailure;
using cli::kExitOk;
using cli::kExitUsage;

// `args` excludes the program name.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtimg
