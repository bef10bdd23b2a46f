#pragma once
// A PeriodicTask on a thread of its own that sleeps kStreamPollMs between runs; the
// desktop device gives one to every streaming channel.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sound_device.h"

namespace morvanta {

class PeriodicThread final : public PeriodicTask {
 public:
  explicit PeriodicThread(std::function<void()> task);
  ~PeriodicThread() override;  // wakes the thread and joins it

 private:
  void run(std::stop_token stop);

  std::function<void()> task_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // last: started once everything it uses exists
};

}  // namespace morvanta
