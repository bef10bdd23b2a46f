#pragma once
// The mvtasm command line, kept apart from main() so tests can drive it.
//   mvtasm asm IN.mvs -o OUT.msd
//   mvtasm disasm IN.msd [-o OUT.mvs]
//   mvtasm --help
// Returns the exit code: 0 success, 1 source or file error, 2 usage error.

#include <ostream>
#include <span>
#include <string>

namespace morvanta::mvtasm {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// `args` excludes the program name.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace morvanta::mvtasm
