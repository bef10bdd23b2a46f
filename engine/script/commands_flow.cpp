// Jumps, comparisons and switching to another scenario file.

#include <cstring>

#include "engine/data/scenario_loader.h"
#include "engine/script/command_table.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// Operator codes 0 to 5 are ==, >, <, >=, <= and !=; any other code compares false.
bool compare(std::int32_t a, std::uint8_t op, std::int32_t b) {
  switch (op) {
    case 0:
      return a == b;
    case 1:
      return a > b;
    case 2:
      return a < b;
    case 3:
      return a >= b;
    case 4:
      return a <= b;
    case 5:
      return a != b;
    default:
      return false;
  }
}

void jumpTo(CommandCall& call, std::uint32_t target) {
  // A jump only sets the scenario's read position, using the target as given.
  call.engine.scenario.position = target;
}

// 16 and 74: an operator outside 0..5 jumps in neither form.
template <bool WhenHolds>
void jumpOnCompare(CommandCall& call) {
  const std::int32_t a = call.in.value();
  const std::uint8_t op = call.in.byte();
  const std::int32_t b = call.in.value();
  const std::uint32_t target = call.in.u32();
  // All four operands are read before this check, so a bad operator still leaves the reader past
  // the command.
  if (op > 5) return;
  // WhenHolds picks the form: 16 jumps when the comparison is true, 74 when it is false.
  if (compare(a, op, b) == WhenHolds) jumpTo(call, target);
}

template <bool WhenHolds>
void jumpOnTextCompare(CommandCall& call) {
  TextBuffer a{}, b{};
  call.in.string(a);
  const std::uint8_t op = call.in.byte();
  call.in.string(b);
  const std::uint32_t target = call.in.u32();
  const bool equal = textOf(a) == textOf(b);
  // Only operator 0 tests equality and every other operator tests inequality, so operator 1 with
  // "a" and "b" holds.
  const bool holds = op == 0 ? equal : !equal;
  if (holds == WhenHolds) jumpTo(call, target);
}

void jump(CommandCall& call) {
  jumpTo(call, call.in.u32());
}

void loadScenario(CommandCall& call) {
  TextBuffer name{};
  call.in.string(name);
  loadScenarioFile(call.engine, std::string(textOf(name)));
}

}  // namespace

void bindFlowCommands(CommandTable& table) {
  table[16] = &jumpOnCompare<true>;
  table[74] = &jumpOnCompare<false>;
  table[17] = &jumpOnTextCompare<true>;
  table[75] = &jumpOnTextCompare<false>;
  table[18] = &jump;
  // 18 and 92 both jump unconditionally to the 32-bit target.
  table[92] = &jump;
  table[19] = &loadScenario;
}

}  // namespace morvanta
