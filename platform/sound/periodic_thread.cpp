/*
 * Runs the task on its own jthread, pausing kStreamPollMs between runs, until the destructor
 * requests a stop.
 */
#include "platform/sound/periodic_thread.h"

#include <chrono>

namespace morvanta {

PeriodicThread::PeriodicThread(std::function<void()> task)
    : task_(std::move(task)), thread_([this](std::stop_token stop) { run(stop); }) {}

PeriodicThread::~PeriodicThread() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void PeriodicThread::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    lock.unlock();
    task_();
    lock.lock();
    // The predicate never holds, so only the timeout or a stop request ends this wait.
    wake_.wait_for(lock, stop, std::chrono::milliseconds(kStreamPollMs), [] { return false; });
  }
}

}  // namespace morvanta
