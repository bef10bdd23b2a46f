#include "engine/shell/input.h"

#include "engine/audio/audio_policy.h"
#include "engine/graphics/transition.h"
#include "engine/shell/engine.h"

namespace morvanta {

void advanceInput(Engine& engine, bool skip) {
  // The message waits and the voice and movie waits join here with their subsystems.
  if (engine.runState == RunState::Effect && engine.display) {
    requestTransitionSkip(engine.display->transition, engine.settings.effectSkip, skip);
  }
  if (engine.runState == RunState::VoiceWait) advanceVoiceWait(engine);
}

void toggleInput(Engine&) {
  // Only the message waits react (by putting the message window aside).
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
