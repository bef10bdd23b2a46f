/*
 * Maps SDL controller-button events to the key, right-click or menu-bar input the table assigns
 * each button, and repeats the last pressed repeating D-pad key on a timer. take() sends downs to
 * press() and ups to release(), which keep held_ as the set of (controller, button) pairs now
 * down, so a duplicate press or a stray release yields nothing; repeat() is polled with the
 * current time, and removed() releases whatever a departing controller held.
 */
#include "platform/sdl/sdl_controller_buttons.h"

#include <algorithm>
#include <iterator>

namespace morvanta {
namespace {

enum class Stands { Key, RightButton, MenuBar };

struct Binding {
  SDL_GameControllerButton button;
  Stands stands;
  int key;       // for Stands::Key
  bool repeats;  // held, it repeats as a keyboard's arrow keys do
};

// The face buttons as on the pads the players hold: the bottom one picks, the right one
// backs away. X, Y, Back, Guide and the sticks' clicks stand for nothing.
constexpr Binding kBindings[] = {
    {SDL_CONTROLLER_BUTTON_A, Stands::Key, vk::kEnter, false},
    {SDL_CONTROLLER_BUTTON_B, Stands::RightButton, 0, false},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Stands::Key, vk::kUp, true},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Stands::Key, vk::kDown, true},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Stands::Key, controller_key::kLeft, true},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Stands::Key, controller_key::kRight, true},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Stands::Key, controller_key::kSkip, false},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Stands::Key, controller_key::kAuto, false},
    {SDL_CONTROLLER_BUTTON_START, Stands::MenuBar, 0, false},
};

// Null for buttons the table lacks; press() records only bound buttons, so release() and repeat()
// dereference the result unchecked.
const Binding* bindingOf(Uint8 button) {
  const auto found = std::ranges::find_if(
      kBindings, [button](const Binding& b) { return int(b.button) == int(button); });
  return found == std::end(kBindings) ? nullptr : &*found;
}

std::optional<ControllerInput> inputOf(const Binding& binding, bool down) {
  ControllerInput input;
  switch (binding.stands) {
    case Stands::Key:
      input.event.type = down ? EventType::KeyDown : EventType::KeyUp;
      input.event.key = binding.key;
      return input;
    case Stands::RightButton:
      input.event.type = down ? EventType::RightDown : EventType::RightUp;
      return input;
    case Stands::MenuBar:
      // Start acts once per press: its release produces nothing, and press() leaves any repeat
      // alone for it.
      if (!down) return std::nullopt;
      input.menuBar = true;
      return input;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ControllerInput> ControllerButtons::take(const SDL_Event& event,
                                                       std::uint32_t nowMs) {
  if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP) {
    return std::nullopt;
  }
  const Held held{event.cbutton.which, event.cbutton.button};
  return event.type == SDL_CONTROLLERBUTTONDOWN ? press(held, nowMs) : release(held);
}

std::optional<ControllerInput> ControllerButtons::repeat(std::uint32_t nowMs) {
  // The signed difference keeps the test right across the 32-bit millisecond wrap: with
  // nextRepeatMs_ at 0xFFFFFFF0 and nowMs at 0x10 the difference is 32, so the repeat is due.
  if (!repeating_ || std::int32_t(nowMs - nextRepeatMs_) < 0) return std::nullopt;
  nextRepeatMs_ += kRepeatIntervalMs;
  // A caller that falls behind gets one repeat and a fresh schedule: due at 500 and polled at 600,
  // the next time 533 is already past, so it becomes 633.
  if (std::int32_t(nowMs - nextRepeatMs_) >= 0) nextRepeatMs_ = nowMs + kRepeatIntervalMs;
  std::optional<ControllerInput> input = inputOf(*bindingOf(repeating_->button), true);
  input->repeat = true;
  return input;
}

std::vector<ControllerInput> ControllerButtons::removed(SDL_JoystickID controller) {
  std::vector<Held> going;
  std::ranges::copy_if(held_, std::back_inserter(going),
                       [controller](const Held& h) { return h.controller == controller; });
  std::vector<ControllerInput> releases;
  for (const Held& held : going) {
    if (std::optional<ControllerInput> input = release(held)) releases.push_back(*input);
  }
  return releases;
}

std::optional<ControllerInput> ControllerButtons::press(const Held& held, std::uint32_t nowMs) {
  const Binding* binding = bindingOf(held.button);
  if (binding == nullptr || std::ranges::find(held_, held) != held_.end()) return std::nullopt;
  held_.push_back(held);
  // As on a keyboard, the key pressed last is the one that repeats; a click stops nothing.
  if (binding->stands == Stands::Key) {
    // A non-repeating key such as Enter cancels a D-pad repeat in progress.
    repeating_ = binding->repeats ? std::optional(held) : std::nullopt;
    nextRepeatMs_ = nowMs + kRepeatDelayMs;
  }
  return inputOf(*binding, true);
}

std::optional<ControllerInput> ControllerButtons::release(const Held& held) {
  const auto found = std::ranges::find(held_, held);
  if (found == held_.end()) return std::nullopt;
  held_.erase(found);
  // Releasing some other button leaves the repeat going.
  if (repeating_ == held) repeating_.reset();
  return inputOf(*bindingOf(held.button), false);
}

}  // namespace morvanta
