/*
 * Pumps the SDL controllers on a main-thread Qt timer and hands each input to the delivery, then
 * retunes the timer's interval from whether a controller is attached and recently used.
 */
#include "platform/qt/qt_game_controllers.h"

#include <QTimer>
#include <vector>

#include "platform/qt/qt_platform.h"

namespace morvanta {

QtGameControllers::QtGameControllers(QtPlatform& platform)
    : clock_(platform.clock()),
      delivery_(platform.mainWindow(), platform.menuWindow()),
      timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { look(); });
  timer_->start(kHotPlugMs);
}

QtGameControllers::~QtGameControllers() = default;

void QtGameControllers::look() {
  // Skips a look re-entered through a nested event loop, so the pump never runs inside itself.
  if (looking_) return;
  looking_ = true;
  const std::uint32_t now = clock_.milliseconds();
  const std::vector<ControllerInput> inputs = controllers_.pump(now);
  if (!inputs.empty()) lastInputMs_ = now;
  for (const ControllerInput& input : inputs) delivery_.deliver(input);
  looking_ = false;
  // Once the controllers are off, the timer stops and nothing here restarts it.
  if (controllers_.off()) {
    timer_->stop();
    return;
  }
  int interval = kHotPlugMs;
  if (controllers_.attached() > 0) {
    // The subtraction is unsigned, so it stays right across the clock's wrap; input at 1000 and
    // now at 2500 gives 1500, under 2000, so 16 ms.
    const bool inUse = lastInputMs_ && now - *lastInputMs_ < kInUseForMs;
    interval = inUse ? kInUseMs : kUnusedMs;
  }
  if (timer_->interval() != interval) timer_->setInterval(interval);
}

}  // namespace morvanta
