/*
 * Prints each start-up stage once, with elapsed and wall-clock times, when tracing is enabled, and
 * provides a one-shot gate that background work waits on. Both share one mutex: mark keeps the
 * names already printed, and startBackground sets the flag that awaitBackgroundStart waits for.
 */
#include "platform/startup_trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace morvanta {
namespace {

bool requestedByEnvironment() {
  const char* value = std::getenv("MORVANTA_TRACE_STARTUP");
  // Only the exact value "1" enables tracing; any other value leaves it off.
  return value && std::strcmp(value, "1") == 0;
}

}  // namespace

StartupTrace::StartupTrace() : StartupTrace(requestedByEnvironment()) {}

StartupTrace::StartupTrace(bool enabled)
    : enabled_(enabled), start_(std::chrono::steady_clock::now()) {}

void StartupTrace::mark(std::string_view stage) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  const std::lock_guard lock(mutex_);
  // Checked and recorded under the lock, so two threads marking the same stage print it only once.
  if (std::find(marked_.begin(), marked_.end(), stage) != marked_.end()) return;
  marked_.emplace_back(stage);
  const double ms = std::chrono::duration<double, std::milli>(now - start_).count();
  const double seconds = std::chrono::duration<double>(wall).count();
  // One write per line, so that lines from several threads never interleave.
  std::fprintf(stderr, "startup %8.1f ms  %.6f  %.*s\n", ms, seconds, int(stage.size()),
               stage.data());
  std::fflush(stderr);
}

void StartupTrace::awaitBackgroundStart() {
  constexpr std::chrono::milliseconds kCap{1000};
  std::unique_lock lock(mutex_);
  // Returns at once if already started, and otherwise after at most a second even if
  // startBackground never comes.
  backgroundStart_.wait_for(lock, kCap, [this] { return backgroundStarted_; });
}

void StartupTrace::startBackground() {
  {
    const std::lock_guard lock(mutex_);
    // A repeated call changes nothing and wakes no one.
    if (backgroundStarted_) return;
    backgroundStarted_ = true;
  }
  // Notified after the lock is released, so woken waiters need not block on it again.
  backgroundStart_.notify_all();
}

}  // namespace morvanta
