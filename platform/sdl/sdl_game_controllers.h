#pragma once
// Game controllers through SDL's game-controller API, which knows the button layout of
// most pads. A controller stands in for the keyboard and mouse only: its buttons come out
// as the keys and clicks a player would give (A is Enter, B a right click, the D-pad the
// arrow keys, the shoulders S and A), so nothing past the input path can tell them apart.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events.h"

namespace morvanta {

// Virtual-key codes of the keys the buttons stand for, beyond those events.h names.
namespace controller_key {
constexpr int kLeft = 0x25;
constexpr int kRight = 0x27;
constexpr int kAuto = 'A';  // auto mode's key
constexpr int kSkip = 'S';  // the skip toggle's key
}  // namespace controller_key

// What one change of a controller's buttons comes to.
struct ControllerInput {
  Event event;  // a key or the right mouse button going down or up; the position is unset
  // A further key-down of a held D-pad, as a keyboard's own repeat. The engine repeats its
  // held keys itself; the toolkit's menus and dialogs need them from the keyboard.
  bool repeat = false;
  // Start: the desktop's menu bar, which no key of the game's reaches; `event` is unused.
  bool menuBar = false;
};

// SDL's game-controller subsystem and the controllers attached, opened as they come and
// closed as they go. Main thread only.
class SdlGameControllers {
 public:
  // Starts nothing yet: SDL is first asked for by pump().
  SdlGameControllers();
  ~SdlGameControllers();
  SdlGameControllers(const SdlGameControllers&) = delete;
  SdlGameControllers& operator=(const SdlGameControllers&) = delete;

  // Starts the subsystem on the first call (or a later one while the sound output holds
  // SDL), opens and closes controllers plugged in and out since the last call, and returns
  // what their buttons did, then the D-pad's repeat due at `nowMs`.
  std::vector<ControllerInput> pump(std::uint32_t nowMs);
  // Controllers open now.
  std::size_t attached() const;
  // SDL could not be loaded or its controller subsystem did not start (said once on
  // standard error): pump() does nothing.
  bool off() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace morvanta
