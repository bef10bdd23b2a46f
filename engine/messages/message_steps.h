#pragma once
// The run states of the message window: typing, the three waits and the selection list,
// and how the player's advance and hide actions act on them.

#include <cstdint>

#include "engine/state/pass_result.h"

namespace morvanta {

struct Engine;

// Milliseconds per character for a message-speed setting (0 draws whole pages).
std::uint32_t characterDelayMs(int messageSpeed);

// Ctrl may skip the current message: MsgSkip 0, or MsgSkip 1 and the message was read.
bool messageSkipApplies(const Engine& engine);

// One pass of MessageTyping.
PassResult stepMessageTyping(Engine& engine);
// One pass of Selection.
PassResult stepChoiceInput(Engine& engine);

// The advance action in MessageTyping and the three waits.
void advanceMessage(Engine& engine, bool skip);
// The hide action in MessagePageWait and MessageInlineWait.
void toggleMessageWindow(Engine& engine);

// A shown message window makes way (for a new picture, a restart).
void hideMessageWindow(Engine& engine);

}  // namespace morvanta
