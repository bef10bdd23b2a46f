#pragma once
// The player's comforts on top of the game's own input: auto mode, the skip toggle,
// choices with the keyboard, screenshots and the engine's menu. They step into the game
// only as the player's click or held Ctrl would, through the same input path, so nothing a
// game can see differs from a player doing the same by hand.

#include <cstdint>
#include <string>

#include "platform/events.h"

namespace morvanta {

struct Engine;

// Keys the comforts answer to, as virtual-key codes.
namespace comfort_key {
constexpr int kTab = 0x09;
constexpr int kUp = 0x26;
constexpr int kDown = 0x28;
constexpr int kAuto = 'A';
constexpr int kSkip = 'S';
constexpr int kScreenshot = 0x7B;  // F12
}  // namespace comfort_key

// Before the game hears a click or a key: the player's own input ends auto mode (other
// than A) and the skip toggle (other than S); F12 ends neither.
void comfortsBeforeInput(Engine& engine, const Event& event);
// After the game has heard it: A, S and F12, and the keys of a choice wait.
void comfortsAfterInput(Engine& engine, const Event& event);
// Once per pass that has no event: the comforts' start, the skip toggle's end, auto mode's
// advance and the window title. True when auto mode ended a wait.
bool stepComforts(Engine& engine);
// `waitMs`, or less when a comfort has a deadline sooner.
unsigned comfortWaitMs(Engine& engine, unsigned waitMs);
// A one-line notice (CP932) in the window title for a few seconds.
void showComfortNotice(Engine& engine, const std::string& cp932);

}  // namespace morvanta
