#pragma once
// Auto mode: a message wait ends by itself once the page has stood long enough to be read
// (longer for a longer page) and its voice has finished, as if the player had clicked.

#include <cstdint>
#include <optional>

#include "engine/state/comfort_state.h"

namespace morvanta {

struct Engine;
class MessageWindow;

void setAutoMode(Engine& engine, bool on);
// The speed for this session and, kept in the player's settings, for the next.
void setAutoSpeed(Engine& engine, AutoSpeed speed);
// How long a page of `pageLength` full-width characters stands at `speed`.
std::uint32_t autoDelayMs(AutoSpeed speed, std::uint32_t pageLength);
// The characters on the window's page so far, from where typing has got to.
std::uint32_t pageLength(const MessageWindow& window);
// One pass: true when a wait was ended.
bool stepAutoMode(Engine& engine);
// Milliseconds until auto mode must look again; nothing while it watches no wait.
std::optional<std::uint32_t> autoModeWaitMs(Engine& engine);

}  // namespace morvanta
