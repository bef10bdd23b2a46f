#pragma once

#include "engine/state/pass_result.h"

namespace morvanta {

struct Engine;

// One pass of the main loop: one window message, or else one step of the run state.
PassResult runPass(Engine& engine);
// Passes until the quit message, waiting on the event queue whenever a pass was idle.
void runMainLoop(Engine& engine);
// The step of run state Restart: everything back to the title scenario.
void restartGame(Engine& engine);

}  // namespace morvanta
