#pragma once

#include "platform/events.h"

namespace morvanta {

struct Engine;

// Keys and mouse buttons as the player gives them: the comforts hear them around the game.
void handleInputEvent(Engine& engine, const Event& event);
// Keys and mouse buttons as the game hears them: the key tables, then the advance and toggle
// actions. The comforts' held Ctrl comes this way too.
void deliverInput(Engine& engine, const Event& event);
// Delivers the held key's repeat when it is due; true when one was delivered.
bool repeatHeldKey(Engine& engine);
// Taps nobody queried in the run state they were made in are dropped once it has passed,
// so that a click which ended a wait does not pick the choice that follows.
void forgetStaleTaps(Engine& engine);
// The player's advance action (a click, Enter or Space; Ctrl with skip set).
void advanceInput(Engine& engine, bool skip);
// The player's hide/show-the-message-window action (right click, Esc).
void toggleInput(Engine& engine);

}  // namespace morvanta
