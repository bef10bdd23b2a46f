#pragma once
// The choices of a choice wait as the player sees them on the screen, for `choose N` and
// the state JSON.

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace morvanta {

struct Engine;

struct ShownChoice {
  std::string text;  // CP932
  Rect rect;         // game pixels: where a click picks it
};

// The choices laid out in the message window now, first to last; empty when none are.
std::vector<ShownChoice> shownChoices(const Engine& engine);

// Where `choose N` clicks: the middle of choice `number` (counted from 1, as the player
// counts them), or why there is no such choice to click.
struct ChoiceClick {
  std::optional<Point> point;
  std::string problem;
};
ChoiceClick choiceClick(const Engine& engine, long long number);

}  // namespace morvanta
