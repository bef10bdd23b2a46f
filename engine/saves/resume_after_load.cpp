#include "engine/saves/resume_after_load.h"

#include "engine/data/scenario_loader.h"
#include "engine/screen/screen_present.h"
#include "engine/stage/stage_composition.h"
#include "engine/state/engine.h"
#include "media/graphics/transition.h"

namespace morvanta {
namespace {

constexpr std::uint32_t kResumeFadeMs = 500;

void blackScreen(Engine& engine) {
  ScreenStage& display = *engine.display;
  display.screen.fill(0);
  presentScreen(engine);
  display.compose.create(engine.screenSize.width, engine.screenSize.height);
  display.compose.fill(0);
}

}  // namespace

void resumeAfterLoad(Engine& engine) {
  if (!engine.display) return;
  engine.text.clearChoices();
  blackScreen(engine);
  const std::uint32_t position = engine.scenario.position;
  // A failed reload has reported its error and halted the engine; the fade below is
  // still prepared, as nothing steps while the engine is halted.
  if (loadScenarioFile(engine, engine.scenario.currentName)) {
    engine.scenario.position = position;
    // A recorded character that cannot be loaded has been reported; the game then stays
    // as it is, on the black screen.
    if (!rebuildStage(engine)) return;
  }
  ScreenStage& display = *engine.display;
  display.transition.kind = kCrossFade;
  display.transition.duration = kResumeFadeMs;
  prepareTransition(display, display.compose, 0, 0, 0, 0, 0, 0, 0,
                    engine.platform.clock().milliseconds());
  engine.vars.setInt(0, 1);
  setRunState(engine, RunState::Effect, RunState::Running);
}

}  // namespace morvanta
