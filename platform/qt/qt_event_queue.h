#pragma once

#include <deque>
#include <memory>

#include "platform/events.h"

class QTimer;

namespace morvanta {

// Our own queue of engine events, filled by the window widget and by post(), with
// Qt's event loop run underneath so the widget gets its input. Main thread only.
class QtEventQueue final : public EventQueue {
 public:
  QtEventQueue();
  ~QtEventQueue() override;
  QtEventQueue(const QtEventQueue&) = delete;
  QtEventQueue& operator=(const QtEventQueue&) = delete;

  std::optional<Event> poll() override;
  // Sleeps in Qt's event dispatcher until a Qt event queues something here or maxMs
  // passes, so an idle game costs next to nothing.
  void waitFor(std::uint32_t maxMs) override;
  void post(const Event& event) override;

 private:
  QTimer& timeout();

  std::deque<Event> queue_;
  // Kept from one wait to the next: an idle game waits a few milliseconds at a time,
  // hundreds of times a second. Made on first use, once the application exists.
  std::unique_ptr<QTimer> timeout_;
  bool expired_ = false;
};

}  // namespace morvanta
