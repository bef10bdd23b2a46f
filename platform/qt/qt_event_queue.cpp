#include "platform/qt/qt_event_queue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace morvanta {
namespace {

int timerInterval(std::uint32_t maxMs) {
  constexpr auto kLongest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  return static_cast<int>(std::min(maxMs, kLongest));
}

}  // namespace

QtEventQueue::QtEventQueue() = default;

QtEventQueue::~QtEventQueue() = default;

std::optional<Event> QtEventQueue::poll() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (queue_.empty()) return std::nullopt;
  Event event = queue_.front();
  queue_.pop_front();
  return event;
}

void QtEventQueue::waitFor(std::uint32_t maxMs) {
  if (!queue_.empty()) return;
  expired_ = false;
  timeout().start(timerInterval(maxMs));
  // Each round blocks until Qt has something to deliver; a delivery that queues
  // nothing for the engine (a repaint, say) just leads to the next round.
  while (queue_.empty() && !expired_) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  timeout_->stop();
}

void QtEventQueue::post(const Event& event) {
  queue_.push_back(event);
}

QTimer& QtEventQueue::timeout() {
  if (!timeout_) {
    timeout_ = std::make_unique<QTimer>();
    timeout_->setSingleShot(true);
    // A coarse timer may fire up to 5% late; the game's frame pacing wants the deadline.
    timeout_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timeout_.get(), &QTimer::timeout, [this] { expired_ = true; });
  }
  return *timeout_;
}

}  // namespace morvanta
