// Controllers plugged in and out while the engine runs, with SDL's virtual controller: no
// device of the machine is needed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_game_controllers.h"

namespace morvanta {
namespace {

#if SDL_VERSION_ATLEAST(2, 0, 14)

bool has(const std::vector<ControllerInput>& inputs, EventType type, int key) {
  return std::ranges::any_of(inputs, [&](const ControllerInput& input) {
    return !input.repeat && input.event.type == type && input.event.key == key;
  });
}

// The test's own hold on the virtual controller, to press its buttons.
class VirtualPad {
 public:
  explicit VirtualPad(int device) : device_(device), joystick_(SDL_JoystickOpen(device)) {}
  ~VirtualPad() {
    unplug();
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool open() const { return joystick_ != nullptr; }
  void set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void unplug() {
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    device_ = -1;
  }

 private:
  int device_;
  SDL_Joystick* joystick_;
};

TEST(GameControllers, APadPluggedInIsHeardAndOnePulledOutLeavesNoKeyHeld) {
  // Pads of the machine, if it has any, are not asked for through their USB driver.
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  SdlGameControllers controllers;
  EXPECT_TRUE(controllers.pump(0).empty());
  ASSERT_FALSE(controllers.off());
  const std::size_t before = controllers.attached();

  // The buttons of a virtual game controller come in SDL's own order of a pad's buttons.
  const int device =
      SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  VirtualPad pad(device);
  ASSERT_TRUE(pad.open()) << SDL_GetError();
  controllers.pump(10);
  EXPECT_EQ(controllers.attached(), before + 1);

  pad.set(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(has(controllers.pump(20), EventType::KeyDown, vk::kEnter));
  pad.set(SDL_CONTROLLER_BUTTON_A, false);
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  const std::vector<ControllerInput> moved = controllers.pump(30);
  EXPECT_TRUE(has(moved, EventType::KeyUp, vk::kEnter));
  EXPECT_TRUE(has(moved, EventType::KeyDown, vk::kDown));
  // Still held half a second later: the keyboard's repeat.
  const std::vector<ControllerInput> held = controllers.pump(600);
  EXPECT_TRUE(std::ranges::any_of(held, [](const ControllerInput& i) {
    return i.repeat && i.event.type == EventType::KeyDown && i.event.key == vk::kDown;
  }));

  pad.unplug();
  const std::vector<ControllerInput> gone = controllers.pump(610);
  EXPECT_TRUE(has(gone, EventType::KeyUp, vk::kDown));
  EXPECT_EQ(controllers.attached(), before);
  EXPECT_TRUE(controllers.pump(2000).empty());
}

#else

TEST(GameControllers, APadPluggedInIsHeardAndOnePulledOutLeavesNoKeyHeld) {
  GTEST_SKIP() << "SDL before 2.0.14 has no virtual controller";
}

#endif

}  // namespace
}  // namespace morvanta
