/*
 * Changes the engine's run state; the three-argument form first stores the state to resume in
 * savedRunState.
 */
#include "engine/state/engine.h"
#include "engine/state/run_state.h"

namespace morvanta {

void setRunState(Engine& engine, RunState next) {
  engine.runState = next;
}

void setRunState(Engine& engine, RunState next, RunState after) {
  engine.savedRunState = after;
  setRunState(engine, next);
}

}  // namespace morvanta
