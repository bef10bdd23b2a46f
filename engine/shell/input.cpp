#include "engine/shell/input.h"

#include "engine/audio/audio_policy.h"
#include "engine/audio/movie_control.h"
#include "engine/graphics/transition.h"
#include "engine/shell/engine.h"
#include "engine/shell/message_steps.h"

namespace morvanta {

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

void handleInputEvent(Engine& engine, const Event& event) {
  KeyTables& keys = engine.keys;
  switch (event.type) {
    case EventType::LeftDown:
      keys.pressed(vk::kLeftButton);
      advanceInput(engine, false);
      break;
    case EventType::LeftUp:
      keys.released(vk::kLeftButton);
      break;
    case EventType::RightDown:
      keys.pressed(vk::kRightButton);
      toggleInput(engine);
      break;
    case EventType::RightUp:
      keys.released(vk::kRightButton);
      break;
    case EventType::KeyDown:
      keys.pressed(event.key);
      if (event.key == vk::kEnter || event.key == vk::kSpace) advanceInput(engine, false);
      if (event.key == vk::kCtrl) advanceInput(engine, true);
      if (event.key == vk::kEsc) toggleInput(engine);
      break;
    case EventType::KeyUp:
      keys.released(event.key);
      break;
    default:
      break;
  }
}

}  // namespace morvanta
