#pragma once
// Showing the screen surface in the main window.

#include "platform/geometry.h"

namespace morvanta {

struct Engine;

// Copies the whole screen surface, or a rectangle of it, to the window.
void presentScreen(Engine& engine);
void presentRect(Engine& engine, Rect area);

}  // namespace morvanta
