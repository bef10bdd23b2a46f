/*
 * Converts run states to and from the text names used to show or enter them, and also accepts
 * plain decimal numbers.
 */
#include "engine/state/run_state.h"

#include <charconv>
#include <utility>

namespace morvanta {
namespace {

// None has no entry, so its name comes out empty and the text "None" does not parse, while "0"
// still yields None.
constexpr std::pair<RunState, std::string_view> kNames[] = {
    {RunState::Running, "Running"},
    {RunState::Effect, "Effect"},
    {RunState::Fade, "Fade"},
    {RunState::MessageTyping, "MessageTyping"},
    {RunState::MessagePageWait, "MessagePageWait"},
    {RunState::MessageInlineWait, "MessageInlineWait"},
    {RunState::Selection, "Selection"},
    {RunState::Restart, "Restart"},
    {RunState::VoiceWait, "VoiceWait"},
    {RunState::MovieWait, "MovieWait"},
    {RunState::MessagePartWait, "MessagePartWait"},
    {RunState::Halted, "Halted"},
};

}  // namespace

std::string_view runStateName(RunState state) {
  for (const auto& [value, name] : kNames) {
    if (value == state) return name;
  }
  return {};
}

std::optional<RunState> parseRunState(std::string_view text) {
  for (const auto& [value, name] : kNames) {
    if (name == text) return value;
  }
  // Names are tried first; otherwise the whole text must be one decimal int. So "4" gives
  // MessageTyping, "4x" and "" give nullopt, and "12" gives an unnamed state 12.
  int number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<RunState>(number);
}

}  // namespace morvanta
