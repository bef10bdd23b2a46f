#pragma once
// The mvtmsg command line, kept apart from main() so tests can drive it.
//   mvtmsg compile SOURCE.txt -o msg.dat
//   mvtmsg dump msg.dat [-o SOURCE.txt]
// The source format is described in tools/mvtmsg/message_source.h.
// Returns the exit code: 0 success, 1 source or file error, 2 usage error.

#include <ostream>
#include <span>
#include <string>

#include "tools/common/cli.h"

namespace morvanta::mvtmsg {

using cli::kExitFailure;
using cli::kExitOk;
using cli::kExitUsage;

// `args` excludes the program name.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtmsg
