#include "engine/shell/keyboard_choices.h"

#include "engine/messages/history_recording.h"
#include "engine/shell/comforts.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// What a click's pick does in the choice wait's step: the jump to the choice's target.
void takePick(Engine& engine, int picked) {
  TextState& text = engine.text;
  if (std::size_t(picked) < text.choiceTargets.size()) {
    engine.scenario.position = text.choiceTargets[std::size_t(picked)];
  }
  recordChoicePick(engine, picked);
  text.clearChoices();
  setRunState(engine, RunState::Running);
}

}  // namespace

bool keyboardChoiceKey(Engine& engine, int key) {
  MessageWindow* window = engine.text.window.get();
  if (engine.runState != RunState::Selection || !window || window->choiceRects().empty())
    return false;
  const int count = int(window->choiceRects().size());
  const int at = window->highlightedChoice();
  switch (key) {
    case comfort_key::kUp:
      window->highlightChoice(at <= 0 ? count - 1 : at - 1);
      return true;
    case comfort_key::kDown:
    case comfort_key::kTab:
      window->highlightChoice(at < 0 || at + 1 >= count ? 0 : at + 1);
      return true;
    case vk::kEnter:
    case vk::kSpace: {
      // Nothing highlighted, nothing picked: a stray Enter does not choose for the player.
      const int picked = window->pickHighlightedChoice();
      if (picked < 0) return false;
      takePick(engine, picked);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace morvanta
