#pragma once
// The mvtasm command line, kept apart from main() so tests can drive it.
//   mvtasm asm IN.mvs -o OUT.msd
//   mvtasm disasm IN.msd [-o OUT.mvs]
//   mvtasm --help
// Returns the exit code: 0 success, 1 source or file error, 2 usage error.

#include <ostream>
#include <span>
#include <string>

#include "tools/common/cli.h"

namespace morvanta::mvtasm {

using cli::kExitFailure;
using cli::kExitOk;
using cli::kExitUsage;

// `args` excludes the program name.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtasm
