#pragma once

namespace morvanta {

struct Engine;

enum class PassResult {
  Busy,   // an event was handled or a step was taken
  Timed,  // an animation step was taken; the next one is due within a few milliseconds
  Idle,   // nothing to do until the next event or deadline
  Quit,   // the quit message arrived
};

// One pass of the main loop: one window message, or else one step of the run state.
PassResult runPass(Engine& engine);
// Passes until the quit message, waiting on the event queue whenever a pass was idle.
void runMainLoop(Engine& engine);
// The step of run state Restart: everything back to the title scenario.
void restartGame(Engine& engine);

}  // namespace morvanta
