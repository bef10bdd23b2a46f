#pragma once

#include <string_view>

#include "media/message_window/message_window.h"

namespace morvanta {

struct Engine;

// The engine's handler for escape codes in message text: line breaks, the three waits
// (which change the run state), inserted string variables, voices, and errors 16 and 17.
EscapeOutcome expandMessageEscape(Engine& engine, MessageWindow& window, std::string_view rest);

}  // namespace morvanta
