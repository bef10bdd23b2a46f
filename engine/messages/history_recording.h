#pragma once
// Filling the message history as the message flow shows pages: the text typed up to each
// wait and to the message's end, and the choice the player picked. Recording reads the
// game's state and changes none of it.

#include <cstddef>
#include <string_view>

namespace morvanta {

struct Engine;

// The message being typed has reached a wait: `rest` is its text from the wait's backslash
// on, `consumed` the wait code's bytes. An inline wait keeps the page open for what follows.
void recordTypedUpToWait(Engine& engine, std::string_view rest, std::size_t consumed,
                         bool inlineWait);
// The message being typed has ended.
void recordTypedToEnd(Engine& engine);
// Choice `picked` of the choice wait is taken; call while the choices are still held.
void recordChoicePick(Engine& engine, int picked);

}  // namespace morvanta
