#pragma once

namespace morvanta {

struct Engine;

// Starts a game whose names, position and variables a load has just put in place: the
// saved scenario reloaded at the saved position, the stage rebuilt from the recorded names
// and shown with a 500 ms cross-fade, and integer variable 0 set to 1 so that the
// scenario can tell a resumed game from the return of its save command.
void resumeAfterLoad(Engine& engine);

}  // namespace morvanta
