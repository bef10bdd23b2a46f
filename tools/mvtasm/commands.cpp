// A command line: `Name operands` or `Name#Number operands`.

#include <optional>
#include <string_view>

#include "formats/command_catalogue.h"
#include "tools/mvtasm/assembly_state.h"
#include "tools/mvtasm/numbers.h"
#include "tools/mvtasm/operand_encoding.h"
#include "tools/mvtasm/text_join.h"

namespace morvanta::mvtasm {
namespace {

// The number a mnemonic names. `Nop#85` picks one of the numbers that share a name.
Parsed<std::uint16_t> resolveCommand(std::string_view mnemonic) {
  // Everything before '#' is the name. Without a '#', the number commandByName gives for that name
  // is used.
  std::size_t hash = mnemonic.find('#');
  std::string_view name = mnemonic.substr(0, hash);
  auto lowest = commandByName(name);
  if (!lowest) return Failure{join({"unknown command '", name, "'"})};
  if (hash == std::string_view::npos) return *lowest;

  // After '#', parseInteger also accepts hex, so `Nop#0x55` names 85. The number must lie in the
  // catalogue and its entry's name must equal the given name, or the whole mnemonic is rejected.
  std::string_view digits = mnemonic.substr(hash + 1);
  auto number = parseInteger(digits);
  if (!number || *number < 0 || *number >= kCommandCount ||
      commandInfo(static_cast<int>(*number)).name != name) {
    return Failure{join({"command number ", digits, " is not ", name})};
  }
  return static_cast<std::uint16_t>(*number);
}

// Turns operand letters into kind names joined by ", ", or "none" when the command takes no
// operands.
std::string describeOperands(std::string_view letters) {
  std::string out;
  for (char letter : letters) {
    if (!out.empty()) out += ", ";
    out += operandKindName(letter);
  }
  return out.empty() ? "none" : out;
}

void appendOperand(const EncodedOperand& operand, int lineNumber, AssemblyState& state) {
  if (!operand.label.empty()) {
    // The reference records the operand's start offset before its bytes go in; resolveLabels later
    // overwrites four bytes there.
    state.references.push_back({state.code.size(), operand.label, lineNumber});
  }
  state.code.insert(state.code.end(), operand.bytes.begin(), operand.bytes.end());
}

}  // namespace

void assembleCommand(const SourceLine& line, int lineNumber, AssemblyState& state) {
  auto number = resolveCommand(line.mnemonic);
  if (!number.ok()) return state.error(lineNumber, number.error());
  const CommandInfo& info = commandInfo(number.value());
  if (line.operands.size() != info.operands.size()) {
    return state.error(lineNumber, join({info.name, " takes ", std::to_string(info.operands.size()),
                                         " operand(s) (", describeOperands(info.operands),
                                         "), got ", std::to_string(line.operands.size())}));
  }

  // All operands are encoded before anything is emitted, so every bad operand is reported and a
  // failing line adds no bytes to code.
  std::vector<EncodedOperand> encoded;
  bool failed = false;
  for (std::size_t i = 0; i < line.operands.size(); ++i) {
    auto operand = encodeOperand(info.operands[i], line.operands[i]);
    if (!operand.ok()) {
      state.error(lineNumber, join({"operand ", std::to_string(i + 1), " of ", info.name, ": ",
                                    operand.error()}));
      failed = true;
      continue;
    }
    encoded.push_back(std::move(operand.value()));
  }
  if (failed) return;

  // The command number goes first, low byte then high, followed by the operands in order.
  state.code.push_back(static_cast<std::uint8_t>(number.value() & 0xFF));
  state.code.push_back(static_cast<std::uint8_t>(number.value() >> 8));
  for (const EncodedOperand& operand : encoded) appendOperand(operand, lineNumber, state);
}

}  // namespace morvanta::mvtasm
