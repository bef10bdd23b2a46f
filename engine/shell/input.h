#pragma once

#include "platform/events.h"

namespace morvanta {

struct Engine;

// Keys and mouse buttons: the key tables, then the advance and toggle actions.
void handleInputEvent(Engine& engine, const Event& event);
// The player's advance action (a click, Enter or Space; Ctrl with skip set).
void advanceInput(Engine& engine, bool skip);
// The player's hide/show-the-message-window action (right click, Esc).
void toggleInput(Engine& engine);

}  // namespace morvanta
