// A game controller's buttons as the keys and clicks they stand for, with SDL's events made
// by hand and the time given by the test.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/sdl/sdl_controller_buttons.h"

namespace morvanta {
namespace {

constexpr SDL_JoystickID kPad = 3;

// Builds a controller button event by hand. It fills only the type, the pad, the button and a
// state that follows the type; value initialization leaves every other field zero.
SDL_Event button(Uint32 type, Uint8 which, SDL_JoystickID pad = kPad) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.which = pad;
  event.cbutton.button = which;
  // Any type other than a button press is marked released, so a hand-made event never says pressed
  // while its type says up.
  event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event down(Uint8 which, SDL_JoystickID pad = kPad) {
  return button(SDL_CONTROLLERBUTTONDOWN, which, pad);
}

SDL_Event up(Uint8 which, SDL_JoystickID pad = kPad) {
  return button(SDL_CONTROLLERBUTTONUP, which, pad);
}

// One row of the mapping table: the button, the event types its press and its release should give,
// and the key code both carry. The B row carries 0 because it stands for a right click, not a key.
struct Stands {
  Uint8 button;
  EventType pressed;
  EventType released;
  int key;
};

TEST(ControllerButtons, EachButtonIsTheKeyOrClickAPlayerWouldGive) {
  const Stands cases[] = {
      {SDL_CONTROLLER_BUTTON_A, EventType::KeyDown, EventType::KeyUp, vk::kEnter},
      {SDL_CONTROLLER_BUTTON_B, EventType::RightDown, EventType::RightUp, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, EventType::KeyDown, EventType::KeyUp, vk::kUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, EventType::KeyDown, EventType::KeyUp, vk::kDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, EventType::KeyDown, EventType::KeyUp, 37},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, EventType::KeyDown, EventType::KeyUp, 39},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, EventType::KeyDown, EventType::KeyUp, 'S'},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, EventType::KeyDown, EventType::KeyUp, 'A'},
  };
  // Each case gets a fresh ControllerButtons, so a button still held from an earlier case cannot
  // turn this press into a duplicate.
  for (const Stands& c : cases) {
    ControllerButtons buttons;
    const std::optional<ControllerInput> pressed = buttons.take(down(c.button), 100);
    ASSERT_TRUE(pressed) << int(c.button);
    EXPECT_EQ(pressed->event.type, c.pressed) << int(c.button);
    EXPECT_EQ(pressed->event.key, c.key) << int(c.button);
    // A first press is never a repeat, and none of these buttons asks for the menu bar.
    EXPECT_FALSE(pressed->repeat);
    EXPECT_FALSE(pressed->menuBar);
    const std::optional<ControllerInput> released = buttons.take(up(c.button), 150);
    ASSERT_TRUE(released) << int(c.button);
    EXPECT_EQ(released->event.type, c.released) << int(c.button);
    // The release carries the same key as its press, so whoever consumes the inputs can pair them.
    EXPECT_EQ(released->event.key, c.key) << int(c.button);
  }
}

TEST(ControllerButtons, StartAsksForTheMenuBarOnceAndOtherButtonsForNothing) {
  ControllerButtons buttons;
  const std::optional<ControllerInput> start = buttons.take(down(SDL_CONTROLLER_BUTTON_START), 0);
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->menuBar);
  // Start's release gives nothing, so one push asks for the menu bar exactly once.
  EXPECT_FALSE(buttons.take(up(SDL_CONTROLLER_BUTTON_START), 10));
  // These buttons have no mapping and give nothing on either press or release.
  for (Uint8 other : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK,
                      SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK}) {
    EXPECT_FALSE(buttons.take(down(other), 20)) << int(other);
    EXPECT_FALSE(buttons.take(up(other), 30)) << int(other);
  }
  // Other events than a controller's buttons, and a release nobody pressed.
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  // An event of another type is ignored, even with every other field zero.
  EXPECT_FALSE(buttons.take(axis, 40));
  // A is not held at this point, so its release is dropped: only releases of held buttons give
  // input.
  EXPECT_FALSE(buttons.take(up(SDL_CONTROLLER_BUTTON_A), 50));
}

TEST(ControllerButtons, APressOfAButtonAlreadyDownCountsOnce) {
  ControllerButtons buttons;
  EXPECT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_A), 0));
  // A second press while A is already held is swallowed, and the second release after it goes up
  // gives nothing.
  EXPECT_FALSE(buttons.take(down(SDL_CONTROLLER_BUTTON_A), 5));
  EXPECT_TRUE(buttons.take(up(SDL_CONTROLLER_BUTTON_A), 10));
  EXPECT_FALSE(buttons.take(up(SDL_CONTROLLER_BUTTON_A), 15));
  // The same button of a second pad is a press of its own.
  EXPECT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_A, kPad), 20));
  EXPECT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_A, kPad + 1), 25));
}

// The times at which a held D-pad's repeats come, read at each `at`.
std::vector<std::uint32_t> repeatsAt(ControllerButtons& buttons,
                                     const std::vector<std::uint32_t>& at) {
  // Polls repeat() at each given time and records the times that produced input. Every input must
  // be a repeated KeyDown of the down key.
  std::vector<std::uint32_t> repeated;
  for (std::uint32_t now : at) {
    if (const std::optional<ControllerInput> input = buttons.repeat(now)) {
      EXPECT_TRUE(input->repeat);
      EXPECT_EQ(input->event.type, EventType::KeyDown);
      EXPECT_EQ(input->event.key, vk::kDown);
      repeated.push_back(now);
    }
  }
  return repeated;
}

TEST(ControllerButtons, AHeldDPadRepeatsAsAKeyboardDoes) {
  ControllerButtons buttons;
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 1000));
  constexpr std::uint32_t kFirst = 1000 + ControllerButtons::kRepeatDelayMs;
  constexpr std::uint32_t kEvery = ControllerButtons::kRepeatIntervalMs;
  // Trace: the times before kFirst give nothing; kFirst gives the first repeat; kFirst + 1 and
  // kFirst + kEvery - 1 give nothing; kFirst + kEvery and kFirst + 2 * kEvery each give one.
  EXPECT_EQ(repeatsAt(buttons, {1000, 1200, kFirst - 1, kFirst, kFirst + 1, kFirst + kEvery - 1,
                                kFirst + kEvery, kFirst + 2 * kEvery}),
            (std::vector<std::uint32_t>{kFirst, kFirst + kEvery, kFirst + 2 * kEvery}));
  // Held up for a second, the caller gets one repeat and the pace goes on from there.
  const std::uint32_t late = kFirst + 2 * kEvery + 1000;
  // After the long gap, only one repeat comes at late rather than a burst to catch up. The next
  // one is due kEvery after late, not on the old pace.
  EXPECT_EQ(repeatsAt(buttons, {late, late + 1, late + kEvery}),
            (std::vector<std::uint32_t>{late, late + kEvery}));
  // After the release, no later poll gives a repeat.
  ASSERT_TRUE(buttons.take(up(SDL_CONTROLLER_BUTTON_DPAD_DOWN), late + kEvery + 1));
  EXPECT_TRUE(repeatsAt(buttons, {late + 2 * kEvery, late + 10 * kEvery}).empty());
}

TEST(ControllerButtons, OnlyTheDPadRepeatsAndAnotherKeyStopsIt) {
  ControllerButtons buttons;
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_A), 0));
  // A held A never repeats; only the D-pad does.
  EXPECT_FALSE(buttons.repeat(5000));
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 5000));
  // A click leaves the key repeating, as the mouse does on a keyboard's held key.
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_B), 5100));
  // B was pressed at 5100, yet the repeat is still due kRepeatDelayMs after the D-pad press, so a
  // click neither stops nor restarts it.
  EXPECT_TRUE(buttons.repeat(5000 + ControllerButtons::kRepeatDelayMs));
  // A key pressed after it ends its repeat, and its own release starts nothing again.
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 5600));
  // The shoulder press at 5600 ends the D-pad's repeat, even though the D-pad is still held.
  EXPECT_FALSE(buttons.repeat(7000));
  ASSERT_TRUE(buttons.take(up(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 7100));
  // Releasing the shoulder does not bring the D-pad's repeat back.
  EXPECT_FALSE(buttons.repeat(9000));
}

TEST(ControllerButtons, APadPulledOutReleasesWhatItHeld) {
  ControllerButtons buttons;
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_A), 0));
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_DPAD_UP), 0));
  ASSERT_TRUE(buttons.take(down(SDL_CONTROLLER_BUTTON_B, kPad + 1), 0));
  // Only kPad's two held buttons come back as releases, here in the order they were pressed. The B
  // held on kPad + 1 is left alone.
  const std::vector<ControllerInput> releases = buttons.removed(kPad);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0].event.type, EventType::KeyUp);
  EXPECT_EQ(releases[0].event.key, vk::kEnter);
  EXPECT_EQ(releases[1].event.type, EventType::KeyUp);
  EXPECT_EQ(releases[1].event.key, vk::kUp);
  // The D-pad's release also ends its repeat.
  EXPECT_FALSE(buttons.repeat(10000));
  // The other pad still holds its button.
  EXPECT_TRUE(buttons.removed(kPad).empty());
  const std::vector<ControllerInput> other = buttons.removed(kPad + 1);
  ASSERT_EQ(other.size(), 1u);
  // B's release comes as RightUp, the matching half of its right click.
  EXPECT_EQ(other[0].event.type, EventType::RightUp);
}

}  // namespace
}  // namespace morvanta
