/*
 * Runs a shell command line as a child process, with standard input and output on /dev/null and
 * standard error in a fresh temporary file that err() rereads whole on each call. running() polls
 * the child without blocking and sets ended_ once it has been reaped. waitUntil and waitForErr
 * retry a check every 20 ms until it holds, the child ends or 60 seconds pass. The destructor
 * kills a child still running with SIGKILL, reaps it and deletes the file.
 */
#include "fixes/background_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace morvanta::test {
namespace {

// Far beyond what a start-up takes even under a sanitizer on a loaded machine: reached only
// when what is waited for never comes.
constexpr auto kLongestWait = std::chrono::seconds(60);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

}  // namespace

BackgroundProgram::BackgroundProgram(const std::string& commandLine) {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvanta-err-XXXXXX").string();
  // mkstemp fills in the XXXXXX part in place and creates the file; the descriptor is closed
  // because the child opens the path again, truncating it.
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  errFile_ = pattern;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_TRUNC, 0);
  std::string shell = "/bin/sh";
  std::string option = "-c";
  std::string command = commandLine;
  // posix_spawn takes non-const char pointers, hence the writable string copies.
  char* argv[] = {shell.data(), option.data(), command.data(), nullptr};
  // A failed spawn leaves pid_ at -1, so running() is false and nothing is ever signalled or
  // waited on.
  if (posix_spawn(&pid_, shell.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

BackgroundProgram::~BackgroundProgram() {
  if (running()) {
    kill(pid_, SIGKILL);
    // Reaping the killed child keeps it from lingering as a zombie for the rest of the test run.
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove(errFile_, ignored);
}

std::string BackgroundProgram::err() const {
  std::ifstream in(errFile_, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool BackgroundProgram::waitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  while (!done()) {
    // One last check after the child ends or time runs out, so output written just before the end
    // still counts.
    if (!running() || std::chrono::steady_clock::now() > deadline) return done();
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool BackgroundProgram::waitForErr(const std::function<bool(const std::string&)>& done) {
  return waitUntil([&] { return done(err()); });
}

bool BackgroundProgram::running() {
  // A pid of 0 or below would make kill reach a whole process group or more, so such a value never
  // counts as running.
  if (pid_ <= 0 || ended_) return false;
  // WNOHANG returns 0 while the child lives; any other result means it was reaped, so ended_ keeps
  // waitpid from being called on that pid again.
  if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
  ended_ = true;
  return false;
}

bool BackgroundProgram::stop() {
  if (!running()) return false;
  kill(pid_, SIGTERM);
  int raw = 0;
  waitpid(pid_, &raw, 0);
  ended_ = true;
  // True only for a death by SIGTERM; a program that catches it and exits normally gives false.
  return WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM;
}

}  // namespace morvanta::test
