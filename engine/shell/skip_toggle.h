#pragma once
// The skip toggle: a Ctrl held for the player, from S or the menu until the next choice, an
// unread message that the read-only skip mode stops at, or the player's next click.

namespace morvanta {

struct Engine;

// On: Ctrl goes down through the input path and repeats as a held key does; off: it goes up.
void setSkipToggle(Engine& engine, bool on);
// One pass: ends the toggle where a held Ctrl would stop skipping, or when the Ctrl it holds
// was let go of by the window (the focus lost).
void stepSkipToggle(Engine& engine);

}  // namespace morvanta
