/*
 * Turns mouse and key events into the game's actions. A left click, Enter or Space advances, Ctrl
 * advances with skipping, and Esc or a right click toggles the message window. handleInputEvent
 * wraps delivery with the comfort hooks and lets the history view take its events first.
 * deliverInput updates the key tables and the repeat timer before it acts.
 */
#include "engine/shell/input.h"

#include "engine/messages/message_steps.h"
#include "engine/movie/movie_control.h"
#include "engine/shell/comforts.h"
#include "engine/shell/history_view.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"
#include "media/graphics/transition.h"

namespace morvanta {

// The switch acts on the run state at entry. The voice and movie checks read the state again
// afterwards, so a message advance that leaves the engine in a voice wait is also advanced in the
// same call.
void advanceInput(Engine& engine, bool skip) {
  // The voice and movie waits join here with their subsystems.
  switch (engine.runState) {
    case RunState::Effect:
      if (engine.display) {
        requestTransitionSkip(engine.display->transition, engine.settings.effectSkip, skip);
      }
      break;
    case RunState::MessageTyping:
    case RunState::MessagePageWait:
    case RunState::MessagePartWait:
    case RunState::MessageInlineWait:
      advanceMessage(engine, skip);
      break;
    default:
      break;
  }
  if (engine.runState == RunState::VoiceWait) advanceVoiceWait(engine);
  if (engine.runState == RunState::MovieWait) advanceMovieWait(engine);
}

void toggleInput(Engine& engine) {
  toggleMessageWindow(engine);
}

namespace {

std::uint32_t now(Engine& engine) {
  return engine.platform.clock().milliseconds();
}

// A key-down, first or repeated.
void keyDown(Engine& engine, int key) {
  // Called for first downs and for repeats from repeatHeldKey alike, so holding Ctrl keeps
  // skipping.
  engine.keys.pressed(key);
  if (key == vk::kEnter || key == vk::kSpace) advanceInput(engine, false);
  if (key == vk::kCtrl) advanceInput(engine, true);
  if (key == vk::kEsc) toggleInput(engine);
}

void released(Engine& engine, int key) {
  engine.keys.released(key);
  // Records the run state at each release; forgetStaleTaps drops the taps once that state has
  // moved on.
  engine.keys.tapContext = int(engine.runState);
}

}  // namespace

bool repeatHeldKey(Engine& engine) {
  const std::optional<int> key = engine.keyRepeat.due(now(engine));
  if (key) keyDown(engine, *key);
  return key.has_value();
}

void forgetStaleTaps(Engine& engine) {
  if (engine.keys.tapContext != int(engine.runState)) engine.keys.forgetTaps();
}

void handleInputEvent(Engine& engine, const Event& event) {
  // An event the history takes skips comfortsAfterInput as well as the game.
  comfortsBeforeInput(engine, event);
  // The history's wheel and keys, and the ups of keys pressed in it, are never the game's.
  if (historyTakesInput(engine, event)) return;
  deliverInput(engine, event);
  comfortsAfterInput(engine, event);
}

void deliverInput(Engine& engine, const Event& event) {
  KeyTables& keys = engine.keys;
  switch (event.type) {
    case EventType::LeftDown:
      keys.pressed(vk::kLeftButton);
      advanceInput(engine, false);
      break;
    case EventType::LeftUp:
      released(engine, vk::kLeftButton);
      break;
    case EventType::RightDown:
      keys.pressed(vk::kRightButton);
      toggleInput(engine);
      break;
    case EventType::RightUp:
      released(engine, vk::kRightButton);
      break;
    case EventType::KeyDown:
      // Only keys feed the repeat timer; mouse buttons never repeat.
      engine.keyRepeat.pressed(event.key, now(engine));
      keyDown(engine, event.key);
      break;
    case EventType::KeyUp:
      engine.keyRepeat.released(event.key);
      released(engine, event.key);
      break;
    default:
      break;
  }
}

}  // namespace morvanta
