#pragma once
// Loading a saved game from the menu's Load row, and what every successful load does
// before the game resumes.

namespace morvanta {

struct Engine;

// Row 6 of the menu: the load dialog; a loaded game resumes where it was saved, with the
// remembered menu settings restored and the engine no longer halted.
void loadGameFromMenu(Engine& engine);

// The load dialog. After a successful load the halt code is cleared, the message window
// hidden, and the music that was sounding (not the saved one, whose name the load put in
// place) stopped and forgotten with every other sound, ready for resumeAfterLoad. True
// when a game was loaded.
bool loadThroughDialog(Engine& engine);

}  // namespace morvanta
