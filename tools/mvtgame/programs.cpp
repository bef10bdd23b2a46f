/*
 * Finds and starts the programs the tool runs. findProgram prefers an executable file in the
 * running program's own folder, located through /proc/self/exe, and otherwise hands back the bare
 * name. runProgram spawns the program with the caller's environment and standard streams, waits
 * for it, and turns how it ended into one status number.
 */
#include "tools/mvtgame/programs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace morvanta::mvtgame {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> besideThisProgram(std::string_view name) {
  std::error_code ec;
  // /proc/self/exe is Linux's link to the running executable; when it cannot be read, nothing is
  // found beside it.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path candidate = self.parent_path() / name;
  if (!fs::is_regular_file(candidate, ec) || ::access(candidate.c_str(), X_OK) != 0) {
    return std::nullopt;
  }
  return candidate;
}

}  // namespace

std::string findProgram(std::string_view name) {
  if (std::optional<fs::path> beside = besideThisProgram(name)) return beside->string();
  return std::string(name);
}

std::optional<int> runProgram(const std::string& program, const std::vector<std::string>& args,
                              std::string& why) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `words`, so `words` must stay alive and unchanged until the
  // spawn call returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp searches PATH only for a name without a slash, as a shell does.
  const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    why = std::strerror(error);
    return std::nullopt;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      why = std::strerror(errno);
      return std::nullopt;
    }
  }
  // A child ended by a signal reports 128 plus the signal number, as shells do; for example
  // SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace morvanta::mvtgame
