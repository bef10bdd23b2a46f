#pragma once
// Where the main window stands and whether the game fills the screen.

namespace morvanta {

struct Engine;

// Places the window where the player last left it (centred when that is off the display),
// shows it, and enters full screen when that is the player's display mode.
void showMainWindow(Engine& engine);
// Changes the game's picture size; the window follows.
void setScreenSize(Engine& engine, int width, int height);
// The display-mode menu rows: window (false) or full screen (true).
void switchDisplayMode(Engine& engine, bool fullScreen);
// The mouse moved to game pixel y: in full screen the menu strip appears at the top edge
// and goes away below it.
void revealMenuWindow(Engine& engine, int y);

}  // namespace morvanta
