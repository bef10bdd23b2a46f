#pragma once

#include "platform/events.h"
#include "platform/geometry.h"

namespace morvanta {

struct Engine;

// Creates the hidden main window with its screen surfaces and the hidden menu strip
// (fails with error 4).
bool createMainWindow(Engine& engine);
// Releases everything that lives as long as the window, then asks the loop to end.
void destroyMainWindow(Engine& engine);
// The player or the program asked to close: ask (unless closing quietly), save, destroy.
void closeMainWindow(Engine& engine);
// Routes one window message.
void dispatchEvent(Engine& engine, const Event& event);

}  // namespace morvanta
