#include "engine/shell/skip_toggle.h"

#include "engine/messages/message_steps.h"
#include "engine/shell/engine_menu.h"
#include "engine/shell/input.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

bool isMessageState(RunState state) {
  return state == RunState::MessageTyping || state == RunState::MessagePageWait ||
         state == RunState::MessagePartWait || state == RunState::MessageInlineWait;
}

// Where a held Ctrl stops moving the game on by itself.
bool skipEnds(const Engine& engine) {
  if (engine.runState == RunState::Selection || engine.haltCode != 0) return true;
  return isMessageState(engine.runState) && !messageSkipApplies(engine);
}

}  // namespace

void setSkipToggle(Engine& engine, bool on) {
  ComfortState& comforts = engine.comforts;
  if (comforts.skipOn == on) return;
  comforts.skipOn = on;
  // The key's own events, so that its state, its repeats (and with them the advance with
  // skip set, at the Ctrl repeat's pace), voices, effects and read flags are a held Ctrl's.
  deliverInput(engine, {.type = on ? EventType::KeyDown : EventType::KeyUp, .key = vk::kCtrl});
  refreshEngineMenu(engine);
}

void stepSkipToggle(Engine& engine) {
  ComfortState& comforts = engine.comforts;
  if (!comforts.skipOn) return;
  // The window let go of every key (its focus went): there is no Ctrl left to lift. A
  // scenario's clearing of the key tables is not that: the repeat presses the key again.
  const std::uint32_t now = engine.platform.clock().milliseconds();
  if (engine.keys.state[vk::kCtrl] == 0 && !engine.keyRepeat.waitMs(now)) {
    comforts.skipOn = false;
    refreshEngineMenu(engine);
    return;
  }
  if (skipEnds(engine)) setSkipToggle(engine, false);
}

}  // namespace morvanta
