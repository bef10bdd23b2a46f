#include "engine/shell/input.h"

#include "engine/shell/engine.h"

namespace morvanta {

void advanceInput(Engine&, bool) {
  // Running, Restart and Halted ignore the advance action; the states that react to it
  // (effects, message waits, voice and movie waits) arrive with their subsystems.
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
