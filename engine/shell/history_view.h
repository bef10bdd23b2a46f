#pragma once
// The message history's view: the pages this session has shown, over a darkened copy of
// the game's picture, scrolled with the wheel, the arrows, PageUp/PageDown and a scroll
// bar. While it is open the game waits as it waits under a modal dialog: no pass of the
// main loop steps it, and the game's surfaces are left alone. The view draws into its own
// picture and presents that in place of the game's; closing puts back the frame it
// covered.

#include "engine/state/pass_result.h"
#include "platform/events.h"

namespace morvanta {

struct Engine;

// True while the view is open.
bool historyOpen(const Engine& engine);
// Opens the view when the game waits for the player (a message wait or a choice wait)
// and the history holds a page. True when it opened.
bool openHistory(Engine& engine);
// Closes the view and puts back the game's picture; nothing when it is not open.
void closeHistory(Engine& engine);
// Input on its way to the game: wheel up or PageUp in a wait opens the view, and the up of
// a key or button pressed in the view is the view's. True when the event is taken.
bool historyTakesInput(Engine& engine, const Event& event);
// One pass of the main loop while the view is open: one event for the view.
PassResult stepHistory(Engine& engine);

}  // namespace morvanta
