#pragma once
// A program that plays on until it is stopped, started from a shell command line with its
// standard error kept in a file. A test waits for what it looks for, up to a bound only a
// stuck program reaches, instead of letting the program run for a fixed time.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace morvanta::test {

class BackgroundProgram {
 public:
  // `commandLine` runs under /bin/sh; start it with `exec` so that stopping reaches the
  // program itself.
  explicit BackgroundProgram(const std::string& commandLine);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // What it has written on standard error so far.
  std::string err() const;
  // Whether `done` came true before the program ended by itself or a minute passed.
  bool waitUntil(const std::function<bool()>& done);
  bool waitForErr(const std::function<bool(const std::string&)>& done);
  bool running();
  // Whether it was still playing when asked to stop, and ended because it was asked
  // (SIGTERM).
  bool stop();

 private:
  std::filesystem::path errFile_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

}  // namespace morvanta::test
