#include "engine/shell/main_loop.h"

#include <algorithm>

#include "engine/data/scenario_loader.h"
#include "engine/messages/message_steps.h"
#include "engine/movie/movie_control.h"
#include "engine/saves/system_save.h"
#include "engine/screen/screen_present.h"
#include "engine/script/interpreter.h"
#include "engine/settings/remembered_settings.h"
#include "engine/shell/comforts.h"
#include "engine/shell/history_view.h"
#include "engine/shell/input.h"
#include "engine/shell/main_window.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"
#include "media/graphics/transition.h"

namespace morvanta {
namespace {

// How long a pass may block on the event queue. Animation frames (and the sweeping of
// finished sound effects) need a deadline of at most 5 ms; with nothing timed pending only
// an event can change anything, and waking up more often would cost the player's battery
// for nothing.
constexpr unsigned kTimedWorkWaitMs = 5;
constexpr unsigned kNothingPendingWaitMs = 1000;

PassResult stepEffect(Engine& engine) {
  const bool ctrlHeld = engine.keys.query(vk::kCtrl, false) != 0;
  const TransitionPass pass = runTransition(*engine.display, engine.platform.clock().milliseconds(),
                                            engine.settings.effectSkip, ctrlHeld);
  if (!pass.changed.empty()) presentRect(engine, pass.changed);
  if (pass.finished) setRunState(engine, engine.savedRunState);
  return PassResult::Timed;
}

// The music fade; for modes 3 and 5 the screen cross-fades towards black or white at the
// same pace.
PassResult stepFade(Engine& engine) {
  ScreenStage& display = *engine.display;
  const std::uint32_t duration = std::max<std::uint32_t>(display.transition.duration, 1);
  const std::uint32_t elapsed =
      std::min(engine.platform.clock().milliseconds() - engine.fadeStart, duration);
  fadeMusicStep(engine, elapsed, duration);
  if (engine.fadeMode == 3 || engine.fadeMode == 5) {
    presentRect(engine, drawScreenFadeStep(display,
                                           std::uint32_t(std::uint64_t(elapsed) * 128 / duration)));
  }
  if (elapsed == duration) {
    stopBgm(engine, true);
    setRunState(engine, engine.savedRunState);
  }
  return PassResult::Timed;
}

// A held key's next repeat is a deadline like any other.
unsigned untilRepeat(Engine& engine, unsigned waitMs) {
  const auto repeat = engine.keyRepeat.waitMs(engine.platform.clock().milliseconds());
  return repeat ? std::min<unsigned>(waitMs, *repeat) : waitMs;
}

unsigned idleWaitMs(Engine& engine) {
  const bool timed = effectsNeedSweeping(engine) || movieOpen(engine);
  return comfortWaitMs(engine,
                       untilRepeat(engine, timed ? kTimedWorkWaitMs : kNothingPendingWaitMs));
}

PassResult stepRunState(Engine& engine) {
  switch (engine.runState) {
    case RunState::Running:
      stepInterpreter(engine);
      return PassResult::Busy;
    case RunState::Restart:
      restartGame(engine);
      return PassResult::Busy;
    case RunState::Effect:
      return stepEffect(engine);
    case RunState::Fade:
      return stepFade(engine);
    case RunState::MessageTyping:
      return stepMessageTyping(engine);
    case RunState::Selection:
      return stepChoiceInput(engine);
    case RunState::VoiceWait:
      stepVoiceWait(engine);
      return PassResult::Timed;
    default:
      // Waiting states: only input or a notification moves them on.
      return PassResult::Idle;
  }
}

}  // namespace

PassResult runPass(Engine& engine) {
  // The open history holds the game as a modal dialog would: nothing of it steps.
  if (historyOpen(engine)) return stepHistory(engine);
  sweepFinishedEffects(engine);
  // A movie plays on by itself, whatever the run state, like the device it stands for.
  updateMovie(engine);
  if (repeatHeldKey(engine)) return PassResult::Busy;
  if (auto event = engine.platform.events().poll()) {
    if (event->type == EventType::Quit) return PassResult::Quit;
    dispatchEvent(engine, *event);
    return PassResult::Busy;
  }
  if (engine.haltCode != 0) return PassResult::Idle;
  if (stepComforts(engine)) return PassResult::Busy;
  forgetStaleTaps(engine);
  return stepRunState(engine);
}

void runMainLoop(Engine& engine) {
  for (;;) {
    const PassResult result = runPass(engine);
    if (result == PassResult::Quit) return;
    if (result == PassResult::Idle) engine.platform.events().waitFor(idleWaitMs(engine));
    if (result == PassResult::Timed) {
      engine.platform.events().waitFor(untilRepeat(engine, kTimedWorkWaitMs));
    }
  }
}

void restartGame(Engine& engine) {
  restoreRememberedSettings(engine);
  engine.haltCode = 0;
  hideMessageWindow(engine);
  engine.text.clearChoices();
  silenceAll(engine);
  if (engine.display) engine.display->screen.fill(0);
  presentScreen(engine);
  persistReadFlags(engine);
  engine.vars.clearAll();
  loadSystemSave(engine);
  loadScenarioFile(engine, engine.titleScenario);
  setRunState(engine, RunState::Running);
}

}  // namespace morvanta
