#include "engine/shell/main_loop.h"

#include "engine/save/system_save.h"
#include "engine/script/interpreter.h"
#include "engine/script/scenario_loader.h"
#include "engine/shell/engine.h"
#include "engine/shell/main_window.h"

namespace morvanta {
namespace {

// How long an idle pass may block on the event queue. Timed work (sweeping finished
// sound effects, animation frames) will need a deadline of at most 5 ms; with none of it
// pending only an event can change anything, and waking up more often would cost the
// player's battery for nothing.
constexpr unsigned kNothingPendingWaitMs = 1000;

unsigned idleWaitMs(const Engine&) {
  return kNothingPendingWaitMs;
}

PassResult stepRunState(Engine& engine) {
  switch (engine.runState) {
    case RunState::Running:
      stepInterpreter(engine);
      return PassResult::Busy;
    case RunState::Restart:
      restartGame(engine);
      return PassResult::Busy;
    default:
      // Waiting states: only input or a notification moves them on.
      return PassResult::Idle;
  }
}

}  // namespace

PassResult runPass(Engine& engine) {
  if (auto event = engine.platform.events().poll()) {
    if (event->type == EventType::Quit) return PassResult::Quit;
    dispatchEvent(engine, *event);
    return PassResult::Busy;
  }
  if (engine.haltCode != 0) return PassResult::Idle;
  return stepRunState(engine);
}

void runMainLoop(Engine& engine) {
  for (;;) {
    const PassResult result = runPass(engine);
    if (result == PassResult::Quit) return;
    if (result == PassResult::Idle) engine.platform.events().waitFor(idleWaitMs(engine));
  }
}

void restartGame(Engine& engine) {
  engine.haltCode = 0;
  engine.screen.fill(0);
  presentScreen(engine);
  persistReadFlags(engine);
  engine.vars.clearAll();
  loadSystemSave(engine);
  loadScenarioFile(engine, engine.titleScenario);
  engine.runState = RunState::Running;
}

}  // namespace morvanta
