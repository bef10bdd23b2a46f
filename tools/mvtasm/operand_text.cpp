/*
 * Turns decoded operands back into source text, in forms that operand_encoding assembles to the
 * same bytes. formatOperand dispatches on the operand's letter. Values, strings and variables are
 * written by their kind byte. Byte operands and variables also look at the command's name, to
 * choose comparison names or the `$` sigil. Jump targets print as the label recorded for their
 * offset, otherwise as hex.
 */
#include "tools/mvtasm/operand_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "tools/mvtasm/scenario_format.h"
#include "tools/mvtasm/text_join.h"
#include "tools/mvtasm/text_literal.h"

namespace morvanta::mvtasm {
namespace {

// Either sigil assembles the same; `$` reads better where the variable holds text.
constexpr std::array<std::string_view, 4> kTextVariableCommands = {"SetText", "AppendText",
                                                                   "InputName", "InputFullName"};
// Only these commands print their B operand as a comparison name; every other B operand stays a
// number.
constexpr std::array<std::string_view, 4> kComparingCommands = {"JumpIf", "JumpIfText",
                                                                "JumpUnless", "JumpUnlessText"};

bool contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string signedText(std::uint32_t bits) {
  // Reads the stored bits as an i32, so 0xFFFFFFF9 prints as -7, inside the signed range the
  // assembler takes back.
  return std::to_string(static_cast<std::int32_t>(bits));
}

std::string hexText(std::uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", value);
  return buf;
}

std::string kindText(std::uint8_t kind) {
  return join({"k", std::to_string(kind)});
}

std::string valueText(const DecodedOperand& op) {
  if (op.kind == kKindLiteral) return signedText(op.value);
  if (op.kind == kKindVariable) return join({"@", signedText(op.value)});
  // Any other kind prints as `kN:X`, which kindWithValue encodes back into the same five bytes.
  return join({kindText(op.kind), ":", signedText(op.value)});
}

std::string stringText(const DecodedOperand& op) {
  if (op.kind == kKindText) return encodeTextLiteral(op.text);
  if (op.kind == kKindVariable) return join({"$", signedText(op.value)});
  // A bare kind such as `k0` carries no further bytes, so the kind alone is written.
  return kindText(op.kind);
}

std::string variableText(const DecodedOperand& op, const CommandInfo& command) {
  if (op.kind != kKindVariable) return kindText(op.kind);
  char sigil = contains(kTextVariableCommands, command.name) ? '$' : '@';
  return sigil + signedText(op.value);
}

std::string byteText(const DecodedOperand& op, const CommandInfo& command) {
  // The size check keeps the index inside kComparisons; a byte past the table prints as its
  // number, which byteOperand also accepts.
  if (op.value < kComparisons.size() && contains(kComparingCommands, command.name)) {
    return std::string(kComparisons[op.value]);
  }
  return std::to_string(op.value);
}

std::string targetText(const DecodedOperand& op, const LabelNames& labels) {
  auto it = labels.find(op.value);
  // An offset without a label prints as hex such as 0x1a instead of a name.
  return it != labels.end() ? it->second : hexText(op.value);
}

}  // namespace

std::string labelName(std::uint32_t offset) {
  char buf[16];
  // The offset is zero-padded to eight hex digits, so offset 26 gives L_0000001a.
  std::snprintf(buf, sizeof buf, "L_%08x", offset);
  return buf;
}

std::string formatOperand(const DecodedOperand& operand, const CommandInfo& command,
                          const LabelNames& labels) {
  switch (operand.letter) {
    case 'V':
      return valueText(operand);
    case 'S':
      return stringText(operand);
    case 'R':
      return variableText(operand, command);
    case 'B':
      return byteText(operand, command);
    case 'A':
      return targetText(operand, labels);
    default:
      // Every other letter, N included, prints the raw unsigned value.
      return std::to_string(operand.value);
  }
}

}  // namespace morvanta::mvtasm
