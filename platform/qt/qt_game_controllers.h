#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/qt/qt_controller_delivery.h"
#include "platform/sdl/sdl_game_controllers.h"

class QTimer;

namespace morvanta {

class Clock;
class QtPlatform;

// The game controllers on the desktop: SDL's events are taken on a timer of the main
// thread. Every wake-up costs the idle game more than the look itself, so the timer runs
// every 16 ms only while the player is using a controller, every 50 ms while one lies
// unused (a handheld's own pad always is attached), and once a second with none, to notice
// one plugged in. The first look, which loads SDL unless the sound output did, comes a
// second after this is made, once the window's start is over.
class QtGameControllers {
 public:
  static constexpr int kInUseMs = 16;
  static constexpr int kUnusedMs = 50;
  static constexpr int kHotPlugMs = 1000;
  // A controller counts as in use this long after its last input.
  static constexpr std::uint32_t kInUseForMs = 2000;

  // The platform must outlive this.
  explicit QtGameControllers(QtPlatform& platform);
  ~QtGameControllers();
  QtGameControllers(const QtGameControllers&) = delete;
  QtGameControllers& operator=(const QtGameControllers&) = delete;

 private:
  void look();

  Clock& clock_;
  SdlGameControllers controllers_;
  QtControllerDelivery delivery_;
  std::unique_ptr<QTimer> timer_;
  // A dialog's event loop entered from a delivery runs the timer too.
  bool looking_ = false;
  std::optional<std::uint32_t> lastInputMs_;
};

}  // namespace morvanta
