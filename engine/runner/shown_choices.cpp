#include "engine/runner/shown_choices.h"

#include "engine/state/engine.h"

namespace morvanta {

std::vector<ShownChoice> shownChoices(const Engine& engine) {
  std::vector<ShownChoice> out;
  const MessageWindow* window = engine.text.window.get();
  if (!window) return out;
  // The window keeps the rectangles relative to its text area; a click is matched in
  // screen pixels, so the state tells them as the click sees them.
  const Point origin{window->position().x + window->textArea().left,
                     window->position().y + window->textArea().top};
  const std::vector<Rect>& rects = window->choiceRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    const std::string text = i < engine.text.choiceTexts.size() ? engine.text.choiceTexts[i] : "";
    out.push_back(
        {text, {origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom}});
  }
  return out;
}

ChoiceClick choiceClick(const Engine& engine, long long number) {
  if (engine.runState != RunState::Selection) {
    const std::string_view state = runStateName(engine.runState);
    return {std::nullopt,
            "no choice is offered (run state " +
                (state.empty() ? std::to_string(int(engine.runState)) : std::string(state)) + ")"};
  }
  const std::vector<ShownChoice> choices = shownChoices(engine);
  if (choices.empty()) return {std::nullopt, "no choice is laid out in the message window"};
  if (number < 1 || std::size_t(number) > choices.size()) {
    return {std::nullopt, "choices offered: " + std::to_string(choices.size())};
  }
  const Rect& r = choices[std::size_t(number - 1)].rect;
  // An empty text leaves nothing the pointer can hit.
  if (r.empty()) return {std::nullopt, "choice " + std::to_string(number) + " has no area"};
  return {Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {}};
}

}  // namespace morvanta
