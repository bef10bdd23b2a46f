#pragma once
// The player's keys and clicks a game controller's buttons stand for, and the repeat of a
// held D-pad. Knows SDL's events but never calls SDL, so it is tried with events made by
// hand.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_game_controllers.h"

namespace morvanta {

class ControllerButtons {
 public:
  // A held D-pad repeats as a keyboard does: the first repeat half a second after the
  // press, then about 30 a second.
  static constexpr std::uint32_t kRepeatDelayMs = 500;
  static constexpr std::uint32_t kRepeatIntervalMs = 33;

  // What `event` comes to at `nowMs`: nothing for other events, buttons that stand for
  // nothing, a press of a button already down or the release of one that is not.
  std::optional<ControllerInput> take(const SDL_Event& event, std::uint32_t nowMs);
  // The held D-pad's next key-down when it is due at `nowMs`; a caller held up gets one
  // repeat, not the burst it missed.
  std::optional<ControllerInput> repeat(std::uint32_t nowMs);
  // The releases of whatever `controller` still holds as it goes.
  std::vector<ControllerInput> removed(SDL_JoystickID controller);

 private:
  struct Held {
    SDL_JoystickID controller;
    Uint8 button;
    bool operator==(const Held&) const = default;
  };

  std::optional<ControllerInput> press(const Held& held, std::uint32_t nowMs);
  std::optional<ControllerInput> release(const Held& held);

  std::vector<Held> held_;
  std::optional<Held> repeating_;
  std::uint32_t nextRepeatMs_ = 0;
};

}  // namespace morvanta
