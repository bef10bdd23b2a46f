#pragma once
// Start-up stages timed for a developer. With MORVANTA_TRACE_STARTUP=1 in the environment
// each stage prints one line on standard error the first time it is reached:
//
//   startup    123.4 ms  1765912345.678901  window visible
//
// the milliseconds since the trace began (the program's entry) and the wall clock in
// seconds, which a measuring script compares with the moment it started the program.
// Stages may be marked from any thread.
//
// The trace also holds back work that can wait until the first picture is on screen:
// threads that bind libraries or read large files in the background take the dynamic
// loader's lock and the second core, which the main thread needs on its way to the window.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

class StartupTrace {
 public:
  // Enabled when MORVANTA_TRACE_STARTUP is "1".
  StartupTrace();
  explicit StartupTrace(bool enabled);
  StartupTrace(const StartupTrace&) = delete;
  StartupTrace& operator=(const StartupTrace&) = delete;

  bool enabled() const { return enabled_; }
  // Prints the stage unless it was marked before; does nothing when disabled.
  void mark(std::string_view stage);

  // Waits until background work may begin: the first picture was painted, something could
  // not wait for the work, or a second has passed (a game whose window comes late).
  void awaitBackgroundStart();
  // From now on background work may run; called once the first picture is on screen and
  // by whoever is about to wait for background work.
  void startBackground();

 private:
  const bool enabled_;
  const std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::vector<std::string> marked_;
  bool backgroundStarted_ = false;
  std::condition_variable backgroundStart_;
};

}  // namespace morvanta
