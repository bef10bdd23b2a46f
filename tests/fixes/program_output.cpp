/*
 * Runs a shell command line with its streams redirected into a fresh temporary folder, reads both
 * files back, removes the folder, and keeps the shell's exit status, or -1 after a signal.
 */
#include "fixes/program_output.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace morvanta::test {
namespace {

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramOutput runProgram(const std::string& commandLine) {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvanta-out-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  // The parentheses give a compound line, with `;` or `&`, one set of redirections; stdin from
  // /dev/null keeps any read from waiting on the terminal.
  const std::string command = "(" + commandLine + ") >" + (dir / "out").string() + " 2>" +
                              (dir / "err").string() + " </dev/null";
  const int raw = std::system(command.c_str());
  ProgramOutput result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = slurp(dir / "out");
  result.err = slurp(dir / "err");
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return result;
}

}  // namespace morvanta::test
