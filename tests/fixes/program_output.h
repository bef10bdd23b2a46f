#pragma once
// Runs one of the programs as a player would, from a shell command line, and keeps what it
// printed on each stream and its exit status.

#include <string>

namespace morvanta::test {

struct ProgramOutput {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// `commandLine` runs under /bin/sh; its streams are captured in temporary files.
ProgramOutput runProgram(const std::string& commandLine);

}  // namespace morvanta::test
